"""The two small scenes before the gameplay: the loading screen and the menu placeholder."""
import ui
from scenelib import call, comp, obj


def camera():
    return obj("Main Camera", tag="MainCamera", pos=(0, 1, -10),
               components=[comp("Camera"), comp("AudioListener")])


def loading(settings):
    """Starts the ad coordinator with the settings' (test) identifiers and moves on to the menu
    after a moment."""
    a, b = settings["ads"]["network_a"], settings["ads"]["network_b"]
    return {"name": "Loading", "objects": [
        camera(),
        obj("Ads", components=[comp(
            "InitializeAdsManager", myBannerPosition=0, myAdmobAppID=a["app_id"],
            myAdmobBannerID1=a["banner_id"], myAdmobBannerID2=a["rect_banner_id"],
            myAdmobIntersID=a["interstitial_id"], myAdmobRewardedID=a["rewarded_id"],
            myOrbitGameID=b["game_id"])]),
        obj("NextScene", components=[comp("nxtlevel")]),
        ui.canvas("Canvas", [ui.text("Title", "Sirenhound", size=(600, 120), font_size=64),
                             ui.text("Loading", "Loading...", pos=(0, -120), font_size=32)]),
    ]}


def menu():
    """A stand-in for the menu: one button into the gameplay scene, the next in the build list.
    Its nxtlevel stays disabled, so it waits for the button instead of its own timer."""
    return {"name": "newsp", "objects": [
        camera(),
        obj("MenuManager", components=[comp("Menucontroller")]),
        ui.canvas("Canvas", [
            ui.text("Title", "Sirenhound", pos=(0, 160), size=(600, 120), font_size=64),
            ui.button("Play", "PLAY", [call("play", "nxtlevel", "NextLvl")], id="play", size=(300, 90),
                      extra=[comp("nxtlevel", enabled=False)]),
        ]),
    ]}
