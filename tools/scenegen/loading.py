"""The loading screen at scene index 0: the ad coordinator's start, and a bar that fills over
a short splash before the menu."""
import ui
from front import camera
from scenelib import comp, obj

LOADING_TIME = 2.5  # seconds of the splash

ACCENT = [1, 0.8, 0.2, 1]
PANEL = [0.114, 0.153, 0.2, 0.85]


def bar():
    """The slider with its fill, and the percentage under it."""
    fill = obj("Fill", id="loading_fill", components=[
        comp("RectTransform", anchor_min=[0, 0], anchor_max=[0, 1], size=[0, 0]),
        comp("Image", color=ACCENT, raycast_target=False)])
    slider = ui.image("LoadingBar", id="loading_bar", pos=(0, -150), size=(720, 28), color=PANEL,
                      portrait={"pos": (0, -150), "size": (560, 28)}, extra=[comp("Slider", interactable=False, fill_rect="loading_fill")], children=[fill])
    return [slider, ui.text("Percent", "0%", id="loading_percent", pos=(0, -205), size=(300, 50), font_size=30)]


def scene(settings):
    a, b = settings["ads"]["network_a"], settings["ads"]["network_b"]
    return {"name": "Loading", "objects": [
        camera(sky=False),  # the backdrop covers the screen: the first frame compiles no sky shader
        obj("Ads", components=[comp(
            "InitializeAdsManager", myBannerPosition=0, myAdmobAppID=a["app_id"],
            myAdmobBannerID1=a["banner_id"], myAdmobBannerID2=a["rect_banner_id"],
            myAdmobIntersID=a["interstitial_id"], myAdmobRewardedID=a["rewarded_id"],
            myOrbitGameID=b["game_id"])]),
        obj("Loader", components=[comp("LoadingBar", loadingTime=LOADING_TIME, loadingBar="loading_bar",
                                       percent="loading_percent")]),
        ui.canvas("Canvas", [
            ui.image("Backdrop", stretch=True, color=[0.07, 0.1, 0.16, 1], raycast=False),
            ui.text("Title", "Sirenhound", pos=(0, 60), size=(900, 140), font_size=96, color=ACCENT,
                    portrait={"pos": (0, 60), "size": (660, 140)}),
            ui.text("Tagline", "Police dog and truck on patrol", pos=(0, -30), size=(900, 60), font_size=32,
                    portrait={"pos": (0, -30), "size": (660, 60)}),
            *bar(),
        ], portrait=True),
    ]}
