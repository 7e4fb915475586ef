"""The stage menu: a showroom truck behind a main panel, thirty stage buttons behind their lock
covers, the truck shop, a help panel and the loading bar into the gameplay scene."""
import fleet
import front
import ui
from scenelib import call, comp, obj

NAME = "StageMenu"
STAGES = 30
SHOP_TRUCKS = 6
MODELS = 4
LOADING_SECONDS = 3

# Shop trucks 1 to 6: name, buy label, one line about it, and for the four models the score a
# purchase needs and what it costs. Truck 6 is the free starter.
SHOP = [
    ("Patrol", "BUY 200", "Light and quick off the line", (500, 200)),
    ("Interceptor", "BUY 1000", "Top speed for the long straights", (1500, 1000)),
    ("Ranger", "BUY 2000", "Rides out the rough ground", (10000, 2000)),
    ("Enforcer", "BUY 3000", "Heavy, hard to knock off line", (10000, 3000)),
    ("Chief", "BUY 5000", "The chief's own truck", (5000, 5000)),
    ("Rookie", "STARTER", "Every handler starts here", None),
]
# The garage's model each of shop trucks 1 to 4 stands in the showroom as, and the one the
# showroom truck shows in the chosen paint.
SHOP_MODELS = [0, 1, 3, 4]
SHOWROOM_MODEL = 0
# The paints of shop trucks 1 to 4, as texture patterns.
PAINTS = [
    {"pattern": "stripes", "size": [64, 64], "cell": 8, "colors": [[0.96, 0.96, 0.96], [0.12, 0.23, 0.58]]},
    {"pattern": "stripes", "size": [64, 64], "cell": 16, "colors": [[0.9, 0.22, 0.21], [0.96, 0.96, 0.96]],
     "vertical": False},
    {"pattern": "checker", "size": [64, 64], "cell": 16, "colors": [[0.42, 0.66, 0.31], [0.2, 0.3, 0.18]]},
    {"pattern": "noise", "size": [64, 64], "cell": 8, "seed": 7, "colors": [[1, 0.8, 0.2], [0.85, 0.45, 0.1]]},
]
PANEL = [0.114, 0.153, 0.2, 0.85]
ACCENT = [1, 0.8, 0.2, 1]
LOCK = [0.05, 0.06, 0.08, 1]  # opaque: what lies under a lock is not on offer yet


def needs(k):
    """The score a purchase of shop truck k needs."""
    return SHOP[k - 1][3][0]


def paint(k):
    return f"shop_paint{k}"


def model(k):
    """Shop model k on the turntable, in its paint: what its MODEL button shows."""
    return fleet.truck_model(f"Model{k}", SHOP_MODELS[k - 1], (0, 0.1, 0), 215, id=f"model{k}",
                             active=None if k == 1 else False, material=f"shop_model{k}")


def door(name, label, scene, *, id, **kw):
    """A button that loads `scene`: the ways between the two menus."""
    return ui.button(name, label, [call(id, "MenuDoor", "open")], id=id, **kw,
                     extra=[comp("MenuDoor", scene=scene)])


def main_menu_button(pos, tall_pos):
    """The main menu's way in, in its column of buttons."""
    return door("StageMenu", "STAGE MODE", NAME, id="stage_menu_door", pos=pos, size=(320, 70),
                portrait={"pos": tall_pos})


front.MAIN_MENU_EXTRAS.append(main_menu_button)


def scene():
    return {"name": NAME, "assets": assets(), "objects": [
        camera(),
        showroom(),
        obj("GameManager", id="gm", components=[
            comp("AudioSource", clip="menu_music", loop=True, play_on_awake=True, music=True),
            controller()]),
        ui.canvas("Canvas", [main_panel(), stage_panel(), play_panel(), truck_panel(), loading_panel()], expand=True,
                  portrait=True),
    ]}


def assets():
    return {
        "textures": {paint(k): PAINTS[k - 1] for k in range(1, MODELS + 1)},
        "materials": {"showroom_truck": {"color": [1, 1, 1]},
                      **{f"shop_model{k}": {"color": [1, 1, 1], "texture": paint(k)} for k in range(1, MODELS + 1)},
                      "showroom_floor": {"color": [0.75, 0.78, 0.82], "texture": "checker"},
                      "siren_red": {"color": [0.9, 0.22, 0.21]}, "siren_blue": {"color": [0.12, 0.39, 0.91]}},
    }


def camera():
    # Tall: a wider view, the turntable brought to the middle and lifted above the menus.
    return obj("Main Camera", tag="MainCamera", pos=(0, 2.6, -9), rot=(10, 0, 0),
               components=[comp("Camera", clear_color=[0.55, 0.75, 0.95], portrait_fov=70,
                                portrait_shift=[-0.72, 0.4]), comp("AudioListener")])


def showroom():
    """The turntable on the right of the view, with the truck that takes the chosen paint
    ("Dog", painted by the loading panel's player_selection); the truck shop's models stand in
    its place while the shop is open."""
    return obj("Showroom", pos=(2.6, 0, 0), children=[
        obj("Turntable", scale=(7, 0.2, 7), components=[comp("Renderer", mesh="cylinder", material="showroom_floor")]),
        fleet.truck_model("Dog", SHOWROOM_MODEL, (0, 0.1, 0), 215, id="showroom_truck", material="showroom_truck"),
        obj("Models", id="shop_models", active=False, children=[model(k) for k in range(1, MODELS + 1)]),
    ])


def menu(operation):
    return call("gm", "ManMenueManager", operation)


def controller():
    fields = dict(
        man_panal="man_panal", play_panal="play_panal", stage_panal="stage_panal", txt_loading="txt_loading",
        btn_back="stage_back", game_sound="click", button_sound="click",
        btn_musicON="music_on", btn_musicOFF="music_off", btn_soundON="sound_on", btn_soundOFF="sound_off",
        btn_quit="quit_confirm", panal_menur_btn="menu_buttons", ScoreText="menu_score",
        loadingTime=LOADING_SECONDS, loadingBar="loading_bar", loading_bar="loading_bar", percent="loading_percent",
        bg="stage_bg", bacck_truck="truck_panel", panalStages="stages")
    fields.update({f"load_{n}": f"lock{n}" for n in range(2, STAGES + 1)})
    return comp("ManMenueManager", **fields)


def tall_y(y):
    """A main panel button's height on a tall screen, from its height under the top-left corner."""
    return -70 + (y + 250)


def main_panel():
    """A column on the left with the play button, the switches and the store links; the back
    key opens the quit confirmation over it."""
    col = ui.TOP_LEFT

    def item(name, label, op, y, *, id=None, active=None):
        # Tall: one column under the truck.
        b = ui.button(name, label, [menu(op)], anchor=col, pos=(240, y), size=(320, 64), id=id,
                      portrait={"pos": (0, tall_y(y))})
        if active is not None:
            b["active"] = active
        return b

    buttons = ui.group("Buttons", id="menu_buttons", children=[
        item("Play", "PLAY", "play", -250),
        item("MusicOn", "MUSIC: ON", "music_ON", -330, id="music_on"),
        item("MusicOff", "MUSIC: OFF", "music_Off", -330, id="music_off", active=False),
        item("SoundOn", "SOUND: ON", "game_soundOF", -410, id="sound_on"),
        item("SoundOff", "SOUND: OFF", "game_soundOn", -410, id="sound_off", active=False),
        item("More", "MORE GAMES", "more", -490),
        item("RateUs", "RATE US", "rateUS", -570),
        # Ours: the main menu's STAGE MODE leads here, and this leads back.
        door("MainMenu", "MAIN MENU", front.NAME, id="main_menu_door", anchor=col, pos=(240, -650), size=(320, 64),
             portrait={"pos": (0, tall_y(-650))}),
    ])
    quit_confirm = ui.image("QuitConfirm", id="quit_confirm", active=False, color=PANEL, size=(560, 260), children=[
        ui.text("Question", "Leave the stage menu and quit?", pos=(0, 60), size=(520, 60), font_size=30),
        ui.button("Yes", "QUIT", [menu("quit")], pos=(-120, -50), size=(200, 64)),
        ui.button("No", "STAY", [menu("no_quit")], pos=(120, -50), size=(200, 64)),
    ])
    return ui.group("MainPanel", id="man_panal", children=[
        ui.image("Column", color=PANEL, anchor=col, pos=(220, -360), size=(440, 720),
                 portrait={"pos": (0, -330), "size": (720, 620)}),
        ui.text("Title", "STAGE MODE", anchor=col, pos=(240, -70), size=(420, 80), font_size=48, color=ACCENT,
                portrait={"anchor": ui.TOP, "pos": (0, -110)}),
        ui.text("ScoreLabel", "SCORE", anchor=col, pos=(160, -150), size=(160, 50), font_size=28,
                portrait={"anchor": ui.TOP, "pos": (-80, -180)}),
        ui.text("Score", "0", anchor=col, pos=(320, -150), size=(160, 50), font_size=36, id="menu_score",
                color=ACCENT, portrait={"anchor": ui.TOP, "pos": (80, -180)}),
        buttons,
        quit_confirm,
    ])


def stage_panel():
    """Ten stages a row, three rows; every stage from 2 on under its lock cover. Cover and
    button are siblings, so a press on the cover never reaches the button."""
    cells = []
    for n in range(1, STAGES + 1):
        row, column = divmod(n - 1, 10)
        pos = (-540 + 120 * column, 120 - 130 * row)
        tall_row, tall_column = divmod(n - 1, 5)  # five a row on a tall screen
        tall = (-240 + 120 * tall_column, 390 - 120 * tall_row)
        pieces = [ui.button("Button", str(n), [menu(f"level_{n}")], pos=pos, size=(100, 100))]
        if n >= 2:
            pieces.append(ui.image("Lock", id=f"lock{n}", color=LOCK, pos=pos, size=(100, 100),
                                   children=[ui.text("Label", "LOCKED", size=(100, 40), font_size=18)]))
        cells.append(ui.moved_when_tall(ui.group(f"Stage{n}", children=pieces), tall[0] - pos[0], tall[1] - pos[1]))
    return ui.group("StagePanel", id="stage_panal", active=False, children=[
        ui.image("Backdrop", id="stage_bg", color=[0.08, 0.1, 0.14, 0.92], stretch=True),
        ui.text("Title", "CHOOSE A STAGE", anchor=ui.TOP, pos=(0, -60), size=(700, 80), font_size=48, color=ACCENT),
        ui.group("Stages", id="stages", children=cells),
        ui.button("Back", "BACK", [menu("back_stage")], id="stage_back", anchor=ui.BOTTOM_LEFT, pos=(140, 60),
                  size=(200, 64), portrait={"pos": (-190, -560)}),
        ui.button("Help", "HOW TO PLAY", [menu("click_stage_1")], anchor=ui.BOTTOM, pos=(0, 60), size=(260, 64),
                  portrait={"pos": (0, -440), "size": (300, 64)}),
        ui.button("Garage", "TRUCKS", [menu("newTRuck")], anchor=ui.BOTTOM_RIGHT, pos=(-140, 60), size=(200, 64),
                  portrait={"pos": (190, -560)}),
    ])


def play_panel():
    narrow = {"size": (640, 380)}
    return ui.image("PlayPanel", id="play_panal", active=False, color=PANEL, size=(760, 360), portrait=narrow, children=[
        ui.text("Title", "HOW TO PLAY", pos=(0, 120), size=(700, 70), font_size=44, color=ACCENT),
        ui.text("Line1", "Pick a stage, then the truck you drive.", pos=(0, 40), size=(700, 50), font_size=28,
                portrait={"pos": (0, 40), "size": (600, 50)}),
        ui.text("Line2", "Buy more trucks with your score.", pos=(0, -10), size=(700, 50), font_size=28,
                portrait={"pos": (0, -10), "size": (600, 50)}),
        ui.button("Ok", "OK", [menu("back")], pos=(0, -110), size=(200, 64)),
    ])


def shop(operation):
    return call("truck_panel", "truck_selection", operation)


def truck_panel():
    """Four preview buttons over the models and their info; six truck cards along the bottom,
    each with its buy button, its select button (shown once owned; the starter's from the
    start) and, for trucks 1 to 4, a lock cover."""
    cards = []
    for k, (name, price, _, _) in enumerate(SHOP, start=1):
        x = -525 + 210 * (k - 1)
        buy = (ui.button("Buy", price, [shop(f"btnBuy{k}")], id=f"bye{k}", pos=(x, -250), size=(180, 56),
                         children=[ui.text("Needs", f"needs {needs(k)}", pos=(0, -52), size=(180, 36), font_size=20)])
               if k <= 5 else ui.text("Buy", price, id=f"bye{k}", pos=(x, -250), size=(180, 56), font_size=26,
                                      color=ACCENT))
        select = ui.button("Select", "DRIVE", [shop(f"select{k}")], id=f"selectbtn{k}", pos=(x, -310), size=(180, 56),
                           sprite="white", color=[0.16, 0.6, 0.3, 1])
        if k <= 5:
            select["active"] = False
        pieces = [ui.image("Card", color=PANEL, pos=(x, -250), size=(196, 190)),
                  ui.text("Name", name, pos=(x, -190), size=(190, 44), font_size=26), buy, select]
        if k <= MODELS:
            pieces.append(ui.image("Lock", id=f"truck_lock{k}", color=LOCK, pos=(x, -190), size=(196, 56),
                                   children=[ui.text("Label", "LOCKED", size=(190, 40), font_size=20)]))
        # Tall: three cards a row, two rows at the foot.
        tall_row, tall_column = divmod(k - 1, 3)
        cards.append(ui.moved_when_tall(ui.group(f"Truck{k}", children=pieces), -215 + 215 * tall_column - x,
                                        -200 - 210 * tall_row + 250))

    info = [ui.image(f"Info{k}", id=f"info{k}", color=PANEL, pos=(-400, 60), size=(440, 200),
                     active=None if k == 1 else False, portrait={"pos": (0, 20)},
                     extra=[comp("ShopBalance", truck=k, line=f"info{k}_balance")], children=[
                         ui.text("Name", SHOP[k - 1][0], pos=(0, 65), size=(420, 50), font_size=32, color=ACCENT),
                         ui.text("About", SHOP[k - 1][2], pos=(0, 22), size=(420, 40), font_size=22),
                         ui.text("Price", "Costs {1}, needs a score of {0}".format(*SHOP[k - 1][3]),
                                 pos=(0, -18), size=(420, 40), font_size=22),
                         ui.text("Balance", "", id=f"info{k}_balance", pos=(0, -62), size=(420, 40), font_size=22,
                                 color=ACCENT)])
             for k in range(1, MODELS + 1)]
    previews = [ui.button(f"Preview{k}", f"MODEL {k}", [shop(f"dog_{k}")], pos=(-285 + 160 * (k - 1), 230),
                          size=(150, 50), portrait={"pos": (-255 + 170 * (k - 1), 462)}) for k in range(1, MODELS + 1)]
    controller = comp(
        "truck_selection", trucks=[f"model{k}" for k in range(1, MODELS + 1)],
        truckinfo=[f"info{k}" for k in range(1, MODELS + 1)],
        **{f"bye{k}": f"bye{k}" for k in range(1, SHOP_TRUCKS + 1)},
        **{f"selectbtn{k}": f"selectbtn{k}" for k in range(1, SHOP_TRUCKS + 1)},
        ScoreText="shop_score", lock_btns=[f"truck_lock{k}" for k in range(1, MODELS + 1)])
    companions = comp("PanelCompanions", show=["shop_models"], hide=["showroom_truck"])
    # The top strip is the banners': the panel's top row starts below them.
    return obj("TruckPanel", id="truck_panel", active=False, components=[ui.rect(stretch=True), controller, companions],
               children=[
        ui.image("Backdrop", color=[0.08, 0.1, 0.14, 0.6], stretch=True),
        ui.text("ScoreLabel", "SCORE", anchor=ui.TOP_RIGHT, pos=(-260, -110), size=(160, 50), font_size=28),
        ui.text("Score", "0", anchor=ui.TOP_RIGHT, pos=(-110, -110), size=(160, 50), font_size=36, id="shop_score",
                color=ACCENT),
        *previews, *info, *cards,
        ui.button("Back", "BACK", [menu("back")], anchor=ui.TOP_LEFT, pos=(120, -110), size=(200, 60)),
    ])


def loading_panel():
    """A band along the bottom, so the showroom truck in its new paint stays in view while the
    bar fills. Its player_selection starts when the band first shows, after the choice."""
    return obj("LoadingPanel", id="txt_loading", active=False, components=[
        ui.rect(ui.BOTTOM, (0, 90), (1280, 180)), ui.tall(ui.BOTTOM, (0, 90), (720, 180)),
        comp("Image", sprite="white", color=PANEL),
        comp("player_selection", myTextures=[paint(k) for k in range(1, MODELS + 1)]),
    ], children=[
        ui.text("Label", "LOADING\u2026", pos=(0, 40), size=(600, 60), font_size=36),
        obj("LoadingBar", id="loading_bar", components=[
            ui.rect(ui.CENTER, (0, -30), (900, 36)), ui.tall(ui.CENTER, (-20, -30), (560, 36)),
            comp("Image", sprite="white", color=[0.05, 0.06, 0.08, 1]),
            comp("Slider", interactable=False, fill_rect="loading_fill", min=0, max=1, value=0),
        ], children=[
            obj("Fill", id="loading_fill", components=[
                comp("RectTransform", anchor_min=[0, 0], anchor_max=[0, 1], size=[0, 0]),
                comp("Image", sprite="white", color=ACCENT, raycast_target=False)]),
        ]),
        ui.text("Percent", "", id="loading_percent", pos=(480, -30), size=(100, 40), font_size=24,
                portrait={"pos": (310, -30), "size": (80, 40)}),
    ])
