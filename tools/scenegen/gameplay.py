"""The gameplay scene "GamePlay": the level controller, the ten levels, the trucks and dogs,
the environments, the cameras and the whole UI."""
import briefings
import dogwalk
import props
import sound
import keys_hint
import ui
import fleet
from places import yard
from places.city import city
from actors import TRUCKS, dog, monster_dog_entries, truck_template, trucks
from dogwalk import BREEDS
from intros import intro
from levels import HELI_SPOT, build_route, countdown, level, level_table
from scenelib import call, comp, game_command, obj
from ui import (BOTTOM, BOTTOM_LEFT, BOTTOM_RIGHT, CARD_POS, CARD_SPRITE, CARD_WIDTH, TOP, TOP_LEFT, TOP_RIGHT,
                button, command_button, group, image, panel, text)
from world import ground

LEVELS = 10
GAME_TIMING = 105  # seconds on the clock for level 3; a clean drive takes about 70

YARD = (-600, 0, 0)  # the police yard of the openings

ASSETS = {
    "run_materials": fleet.RUN_MATERIALS,
    "materials": {
        **props.MATERIALS,
        **dogwalk.MATERIALS,
        "water": {"color": [0.18, 0.5, 0.71], "surface": "water"},
        "fields": {"color": [0.58, 0.77, 0.49], "ground": "grass"},
        "sand": {"color": [0.79, 0.65, 0.42], "ground": "sand"},
        "dirt": {"color": [0.6, 0.5, 0.36], "ground": "dirt"},
        "canyon_floor": {"color": [0.8, 0.55, 0.36], "ground": "dirt"},
        "valley_grass": {"color": [0.45, 0.6, 0.38], "ground": "grass"},
        "yard_concrete": {"color": [0.62, 0.62, 0.6], "ground": "concrete"},
        "foam": {"color": [0.91, 0.96, 0.98], "surface": "foam"},
        "brick": {"color": [0.72, 0.3, 0.18]},
        "rail": {"color": [0.8, 0.82, 0.85]},
        "concrete": {"color": [0.66, 0.65, 0.62], "ground": "concrete"},
        "checkpoint": {"color": [0.1, 0.85, 0.35]},
        "finish": {"color": [0.95, 0.95, 0.95]},
        "marker_off": {"color": [1, 0.55, 0.1]},
        "marker_on": {"color": [0.2, 0.9, 0.3]},
        "drift_floor": {"color": [1, 1, 1], "texture": "drift_floor"},
        "drift_sign": {"color": [1, 1, 1], "texture": "drift_sign"},
        "normal_paint": {"color": [0.2, 0.6, 1]},
        "dog_dark": {"color": [0.25, 0.2, 0.15]},
        "siren_red": {"color": [1, 0.1, 0.1]},
        "siren_blue": {"color": [0.1, 0.3, 1]},
        "yard": {"color": [0.56, 0.57, 0.6], "ground": "asphalt"},
        "building": {"color": [0.86, 0.79, 0.67]},
        "station": {"color": [0.2, 0.3, 0.6]},
        "props": {"color": [1, 1, 1]},
    },
    "sprites": {
        # btnss: entry 0 shows button steering, entry 1 wheel steering.
        "steer_buttons": {"texture": "toggle_arrows", "size": [100, 100]},
        "steer_wheel": {"texture": "toggle_wheel", "size": [100, 100]},
        "hud_pad": {"texture": "ui_rounded", "size": [100, 100]},
        "card": CARD_SPRITE,
        "hud_wheel": {"texture": "steering_wheel", "size": [240, 240]},
        "hud_arrow": {"texture": "icon_arrow", "size": [84, 84]},
        "hud_flag": {"texture": "icon_flag", "size": [44, 44]},
        **sound.SWITCH_SPRITES,
    },
}


def controller(level_timing):
    return obj("GameManager", id="gm", components=[comp(
        "GameController",
        Pause_panel="pause_panel", Fail_panel="fail_panel", Complete_panel="complete_panel",
        rewarded_panel="offer_panel", nointernetconnection="no_connection", canvas3="skip_overlay",
        HUD="hud", Dogcanvas="dog_canvas", nextbutton="next_button",
        Levels="levels", positions="positions", StartPos="start_pos", intros="intros",
        player=[f"truck{i}" for i in range(TRUCKS)], playerDog=[f"player_dog{i}" for i in range(BREEDS)],
        monsterdog=monster_dog_entries(), dummyCar="dummy_car", police_envoirn="police_env",
        city="city", main_cam="main_cam", dog_cam="dog_cam", dog_spawner="dog_spawner",
        Game_timing=GAME_TIMING, level_timing=level_timing, timer_text="timer_text", steer_btn="steer_btn",
        btnss=["steer_buttons", "steer_wheel"], fail_reason_texts=["offer_reason", "fail_reason"],
        offline_marks=["continue_offline", "offer_offline1", "offer_offline2"],
        online_marks=["offer_online1", "offer_online2"])])


def police_yard(routes):
    x, _, z = YARD
    return obj("PoliceEnvironment", id="police_env", children=[
        ground("Yard", (160, 160), -0.05, "yard", centre=(x, z)),
        *yard.buildings(x, z),
        # The opening of level 1 round the yard, with the truck model waiting at its end.
        dogwalk.level1_opening(YARD),
        dog("WaitingDog", id="monster_dog0", pos=(x + 3, 0, z + 6), yaw=200),
        obj("DogCam", id="dog_cam", pos=(x - 6, 5, z - 16), rot=(12, 20, 0),
            components=[comp("Camera"), comp("camera_look", target="monster_dog0")]),
        obj("Intros", id="intros", children=[intro(n, route) for n, route in enumerate(routes, 1)]),
    ])


# The HUD keeps every control out of the top banner strips (up to 90 units high on any screen
# shape with the canvas's expand mode) and out of the rectangle banner's corner, and anchors
# each group to its corner: 16:9, 4:3, 19.5:9 and portrait windows keep them on screen and apart.
HUD_TOP = -150  # centre line of the top controls
PAD = [0.114, 0.153, 0.2, 0.85]  # the panels' colour
# On a tall screen (720 x 1280) the top banners fill the width: the buttons keep their row under
# them and the guidance goes under the buttons; the pedals and the steering share the bottom,
# with the speed over them, clear of the panels' card.
TALL_GUIDANCE = HUD_TOP - 110
TALL_SPEEDO = {"pos": (0, 360)}


def icon_button(name, icon, *, anchor, pos, size, color=PAD, id=None, extra=(), icon_color=None,
                icon_scale=0.62, active=None, portrait=None):
    """A rounded pad with a drawn icon on it; pressing it darkens and shrinks both."""
    def icon_side(size):
        return min(size) * icon_scale
    side = icon_side(size)
    tall_size = portrait.get("size") if portrait else None
    return image(name, id=id, sprite="hud_pad", color=color, anchor=anchor, pos=pos, size=size, portrait=portrait,
                 active=active, extra=list(extra), children=[
                     image("Icon", sprite=icon, color=icon_color, size=(side, side), raycast=False,
                           portrait={"size": (icon_side(tall_size),) * 2} if tall_size else None)])


def guidance():
    """What a truck level tells the driver: its number, the clock, the checkpoints passed and
    the speed, and an arrow towards the next checkpoint."""
    return [
        image("GuidanceBar", sprite="hud_pad", color=PAD, anchor=TOP, pos=(0, HUD_TOP), size=(640, 84),
              raycast=False, portrait={"anchor": TOP, "pos": (0, TALL_GUIDANCE)}, children=[
                  # The level's number over its name, left of the clock.
                  text("Level", "LEVEL", id="hud_level", pos=(-215, 15), size=(190, 34), font_size=25,
                       color=[1, 0.8, 0.2, 1]),
                  text("LevelName", "", pos=(-215, -17), size=(190, 28), font_size=19,
                       extra=[comp("LevelText", lines=briefings.names(LEVELS))]),
                  image("Flag", sprite="hud_flag", pos=(150, 0), size=(44, 44), raycast=False),
                  text("Checkpoints", "0 / 0", id="hud_checkpoints", pos=(235, 0), size=(120, 60), font_size=30)]),
        image("NextArrow", id="hud_arrow", sprite="hud_arrow", anchor=TOP, pos=(0, HUD_TOP - 100), size=(84, 84),
              color=[1, 0.8, 0.2, 0.95], raycast=False, portrait={"anchor": TOP, "pos": (0, TALL_GUIDANCE - 100)}),
        image("Speedo", sprite="hud_pad", color=PAD, anchor=BOTTOM, pos=(0, 70), size=(220, 90), raycast=False,
              portrait={"anchor": BOTTOM, **TALL_SPEEDO}, children=[text("Speed", "0", id="hud_speed", pos=(-25, 0), size=(120, 70), font_size=48),
                        text("Unit", "km/h", pos=(65, -8), size=(80, 40), font_size=22)]),
    ]


def hud_button(binding, **kw):
    """A HUD control: keys drive the truck, so none holds the key focus (Escape presses Pause)."""
    return comp("Button", on_click=[binding], navigable=False, **kw)


def drift_caption():
    """The word a drift zone puts on the screen as the truck enters it (ZoneCaption)."""
    caption = text("DriftCaption", "DRIFT", id="hud_drift", pos=(0, 30), size=(560, 120), font_size=100,
                   color=[1, 0.35, 0.9, 1])
    caption["active"] = False
    return caption


def hud():
    hud_group = group("HUD", id="hud", active=False, children=[
        *guidance(),
        keys_hint.drive(),
        text("Timer", "02:10", id="timer_text", anchor=TOP, pos=(0, HUD_TOP), size=(240, 80), font_size=52,
             portrait={"anchor": TOP, "pos": (0, TALL_GUIDANCE)}),
        drift_caption(),
        image("SteerToggle", id="steer_btn", sprite="steer_buttons", anchor=TOP_LEFT, pos=(80, HUD_TOP),
              size=(100, 100), extra=[hud_button(call("gm", "GameController", "btn_pressed"))]),
        icon_button("CameraButton", "icon_camera", anchor=TOP_LEFT, pos=(200, HUD_TOP), size=(100, 100),
                    extra=[hud_button(call("main_cam", "SmoothFollow", "ChangeCamera"))]),
        icon_button("Accelerate", "icon_accelerate", anchor=BOTTOM_RIGHT, pos=(-110, 150), size=(160, 220),
                    color=[0.2, 0.72, 0.3, 0.92], extra=[comp("PedalButton", pedal=0)],
                    portrait={"anchor": BOTTOM_RIGHT, "pos": (-90, 140), "size": (140, 200)}),
        icon_button("BrakePedal", "icon_reverse", anchor=BOTTOM_RIGHT, pos=(-290, 120), size=(150, 160),
                    color=[0.85, 0.25, 0.2, 0.92], extra=[comp("PedalButton", pedal=1)],
                    portrait={"anchor": BOTTOM_RIGHT, "pos": (-245, 105), "size": (130, 140)}),
        icon_button("Handbrake", "icon_handbrake", id="hud_brake", anchor=BOTTOM_RIGHT, pos=(-290, 290),
                    size=(150, 110), color=[0.95, 0.62, 0.12, 0.92], extra=[comp("BrakeButton")], icon_scale=0.8,
                    portrait={"anchor": BOTTOM_RIGHT, "pos": (-245, 245), "size": (130, 100)}),
        # Only the steering control of the chosen mode is shown.
        group("SteerButtons", id="steer_buttons_group", children=[
            icon_button("SteerLeft", "icon_left", anchor=BOTTOM_LEFT, pos=(110, 120), size=(170, 170),
                        color=[1, 1, 1, 0.55], icon_color=[0.11, 0.15, 0.2, 1], extra=[comp("SteerButton", direction=0)],
                        portrait={"anchor": BOTTOM_LEFT, "pos": (95, 110), "size": (150, 150)}),
            icon_button("SteerRight", "icon_right", anchor=BOTTOM_LEFT, pos=(300, 120), size=(170, 170),
                        color=[1, 1, 1, 0.55], icon_color=[0.11, 0.15, 0.2, 1], extra=[comp("SteerButton", direction=1)],
                        portrait={"anchor": BOTTOM_LEFT, "pos": (265, 110), "size": (150, 150)})]),
        image("SteeringWheel", id="steering_wheel", sprite="hud_wheel", anchor=BOTTOM_LEFT, pos=(205, 170),
              size=(240, 240), color=[0.95, 0.95, 0.95, 0.92], active=False, extra=[comp("SteeringWheel")],
              portrait={"anchor": BOTTOM_LEFT, "pos": (180, 160), "size": (230, 230)}),
    ])
    hud_group["components"] += [
        comp("SteeringControls", buttons="steer_buttons_group", wheel="steering_wheel"),
        comp("HudGuidance", level_text="hud_level", checkpoint_text="hud_checkpoints", speed_text="hud_speed",
             arrow="hud_arrow")]
    return hud_group


def pause_control():
    """The pause button of the dog walk, the intro and the drive, where the HUD's top-right
    corner is: its own group, since the openings hide the HUD and the dog controls."""
    return group("PauseControl", children=[
        icon_button("Pause", "icon_pause", id="pause_button", anchor=TOP_RIGHT, pos=(-80, HUD_TOP), size=(100, 100),
                    active=False, extra=[hud_button(game_command("Pause"), cancel=True)])],
                 extra=[comp("PauseControl", button="pause_button")])


PANEL_BUTTON = (146, 64)


def place(make, **kw):
    """A panel button as a function of its position."""
    return lambda pos: make(pos=pos, size=PANEL_BUTTON, **kw)


def card_line(name, content, y, *, font_size=28, id=None, color=None, extra=()):
    """A line of text on a panel's card, `y` above the card's centre."""
    return text(name, content, id=id, pos=(CARD_POS[0], CARD_POS[1] + y), size=(CARD_WIDTH, font_size + 8),
                font_size=font_size, color=color or [1, 1, 1, 1], extra=extra)


def offline_mark():
    """Over the Continue button while there is no connection: the button dimmed and tagged."""
    return image("Offline", id="continue_offline", sprite="hud_pad", color=[0.1, 0.1, 0.12, 0.6], size=PANEL_BUTTON,
                 active=False, raycast=False, children=[
                     image("Tag", sprite="hud_pad", color=[0.75, 0.15, 0.12, 1], pos=(0, -21), size=(96, 20),
                           raycast=False, children=[text("Label", "OFFLINE", size=(96, 20), font_size=14)])])


def continue_button(pos):
    b = command_button("Continue", command="COntinue", name="COntinue", pos=pos, size=PANEL_BUTTON)
    b["children"].append(offline_mark())
    return b


def panels():
    offer_close = lambda pos: button("Close", "No thanks", [call("offer_close", "closeRewarded", "Close_panel")],
                                     id="offer_close", pos=pos, size=PANEL_BUTTON, extra=[comp("closeRewarded")],
                                     cancel=True)
    reason = lambda id: card_line("Reason", "", 95, id=id, color=[1, 0.55, 0.15, 1])
    # The offer says beforehand whether its video can play: it needs a connection.
    online = [card_line("Notice", "Watch a video and go on", 50, font_size=24, id="offer_online1"),
              card_line("Notice2", "from the last checkpoint", 18, font_size=24, id="offer_online2")]
    offline = [card_line("Offline", "You are offline:", 50, font_size=24, id="offer_offline1"),
               card_line("Offline2", "the video needs a connection", 18, font_size=24, id="offer_offline2")]
    return [
        sound.with_switches(panel("PausePanel", "pause_panel", "PAUSED",
                                  [place(command_button, label="Resume", default_focus=True, cancel=True),
                                   *[place(command_button, label=c) for c in ("Restart", "Home")]], buttons_y=20),
                            "pause", pos=(0, -110)),
        sound.with_sting(panel("OfferPanel", "offer_panel", "CONTINUE?", [continue_button, offer_close],
                               lines=[reason("offer_reason"), *online, *offline], buttons_y=-95), "fail"),
        image("NoConnection", id="no_connection", active=False, pos=(0, -185), size=(CARD_WIDTH, 50),
              color=[0.6, 0.1, 0.1, 1], children=[text("Label", "No internet connection", size=(CARD_WIDTH, 50),
                                                      font_size=26)]),
        panel("FailPanel", "fail_panel", "LEVEL FAILED",
              [place(command_button, label="Restart"), place(command_button, label="Home", cancel=True)],
              lines=[reason("fail_reason")], buttons_y=-80),
        sound.with_sting(panel("CompletePanel", "complete_panel", "LEVEL COMPLETE",
                         [place(command_button, label="Next", id="next_button", default_focus=True, cancel=True),
                          place(command_button, label="Restart"), place(command_button, label="Home")],
                         lines=[card_line("TimeLeft", "Time left", 95, id="complete_time"),
                                card_line("CoinsWon", "Coins won", 55, id="complete_coins"),
                                card_line("Total", "Total", 15, id="complete_total")], buttons_y=-120,
                         extra=[comp("CompleteSummary", time_text="complete_time", coins_text="complete_coins",
                                     total_text="complete_total")]), "complete"),
    ]


def skip_overlay():
    return group("SkipOverlay", id="skip_overlay", active=False, children=[
        # Tall: under the banners and the pause button, each line as wide as the screen allows.
        text("Title", "", anchor=TOP, pos=(0, -60), size=(1000, 60), font_size=40,
             portrait={"anchor": TOP, "pos": (0, -250), "size": (680, 60)},
             extra=[comp("LevelText", lines=briefings.titles(LEVELS))]),
        text("Briefing", "", anchor=TOP, pos=(0, -115), size=(1200, 50), font_size=28,
             portrait={"anchor": TOP, "pos": (0, -305), "size": (700, 50)},
             extra=[comp("LevelText", lines=briefings.dispatches(LEVELS))]),
        # The warning's orange on a dark strip of its own: it reads on every sky, the dusk's too.
        image("WarningBacking", id="warning_backing", active=False, anchor=TOP, pos=(0, -160), size=(860, 44),
              color=[0.05, 0.07, 0.12, 0.72], raycast=False,
              portrait={"anchor": TOP, "pos": (0, -350), "size": (716, 40)}),
        text("Warning", "", anchor=TOP, pos=(0, -160), size=(1200, 44), font_size=26, color=[1, 0.6, 0.2, 1],
             portrait={"anchor": TOP, "pos": (0, -350), "size": (700, 44)},
             extra=[comp("LevelText", lines=briefings.warnings(LEVELS), backing="warning_backing")]),
        command_button("Skip", anchor=BOTTOM_RIGHT, pos=(-150, 90)),
    ])


def fade():
    return obj("Fade", components=[comp("RectTransform"),
                                   comp("fadeinout", ImageFade="fade_image", Image_object="fade_image")],
               children=[image("FadeImage", id="fade_image", active=False, stretch=True, color=[0, 0, 0, 1],
                               raycast=False)])


def city_walk():
    """Level 2's dog walk through the city to the truck waiting at the level's start."""
    (x, z), yaw = build_route(level_table(2)).at(8)
    return obj("DogMission", children=[dogwalk.level2_walk(), *dogwalk.level2_meeting(((x, 0, z), yaw))])


def level_spot(kind):
    """Placed where each level's Spots/<kind> marker says."""
    return comp("LevelSpot", spots=[f"l{n}_{kind}_spot" for n in range(1, LEVELS + 1)])


def scene():
    built = [level(n, kutta=city_walk() if n == 2 else None) for n in range(1, LEVELS + 1)]
    yard_x, _, yard_z = YARD
    return {
        "name": "GamePlay",
        "assets": ASSETS,
        "objects": [
            controller([countdown(n) for n in range(1, LEVELS + 1)]),
            *sound.gameplay_objects(),
            obj("Levels", id="levels", children=[b[0] for b in built]),
            obj("positions", id="positions", children=[b[1] for b in built]),
            obj("StartPos", id="start_pos", pos=(yard_x, 0.6, yard_z)),
            obj("Trucks", children=trucks(((yard_x, 0.6, yard_z), 0))),
            dogwalk.player_dogs(YARD),
            police_yard([b[2] for b in built]),
            city(),
            obj("MainCamera", id="main_cam", tag="MainCamera", active=False, pos=(0, 6, -60), components=[
                # Tall: wider, and the picture raised so the truck stands clear over the pedals
                # with the road ahead above it, not a band of sky.
                comp("Camera", far_plane=1500, portrait_fov=72, portrait_shift=[0, 0.2]),
                comp("AudioListener"),
                # Looking a little up from the truck keeps a gantry ahead clear of the guidance bar.
                comp("SmoothFollow", target=[f"truck{i}" for i in range(TRUCKS)], a=0, distance=13, height=5.2, routationX=14),
                comp("FollowChosenTruck")]),
            obj("HeliRig", id="heli", pos=HELI_SPOT, components=[comp("lootatcar", enabled=False), level_spot("heli")],
                children=[obj("HeliView", active=False, components=[comp("Camera", fov=32, far_plane=1500)])]),
            obj("DogSpawner", id="dog_spawner", pos=(8, 0, -36), rot=(0, -90, 0), components=[
                level_spot("dog"),
                comp("dogspawn", enabled=False, DogsPlayers=[f"dog_template{i}" for i in range(BREEDS)],
                     Dogstartpositions="dog_start")]),
            obj("DogTemplates", active=False, children=[
                dogwalk.car_dog(f"Dog{i}", i, id=f"dog_template{i}") for i in range(BREEDS)]),
            obj("DogStartPositions", id="dog_start"),
            ui.canvas("Canvas", [hud(), dogwalk.dog_controls(), skip_overlay(), pause_control(), *panels(), fade()], expand=True,
                      portrait=True),
        ],
    }


TEMPLATES = {"truck": truck_template}
