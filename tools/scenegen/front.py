"""The menu "newsp": main menu, garage, kennel, paint, level list, settings, quit confirmation
and loading notice, over a showroom where the truck or dog being browsed stands."""
import controls_card
import display
import fleet
import menu_yard
import sound
import ui
from scenelib import call, comp, obj
from ui import BOTTOM, BOTTOM_LEFT, BOTTOM_RIGHT, TOP, TOP_RIGHT, button, group, image, text

LEVELS = 10
LEFT = (0, 0.5)
RIGHT = (1, 0.5)

NAME = "newsp"  # the scene's name in the build list

# Pieces that other modules add to the menu's panels: functions of a position (x, y) on the
# canvas, laid out after the panel's own pieces. Add yours with one line, for example
#     front.SETTINGS_EXTRAS.append(audio_ui.music_switch)
# On a tall screen the settings rows (each laid over the whole panel) move as a column under
# the title; the main menu's buttons take a second position, theirs in the tall column.
MAIN_MENU_EXTRAS = []   # further buttons of the main menu, in its column: functions of (pos, tall_pos)
SETTINGS_EXTRAS = []    # rows of the settings panel's left column (the sound: switches, volumes)
SETTINGS_DISPLAY = list(display.ROWS)  # rows of its right column (the window)
EXTRA_OBJECTS = []      # functions of no argument: more scene objects (controllers, sounds)
SETTINGS_EXTRAS.append(sound.menu_switches)
SETTINGS_EXTRAS.append(sound.volume_row("MusicVolume", "MUSIC", True))
SETTINGS_EXTRAS.append(sound.volume_row("EffectsVolume", "EFFECTS", False))
EXTRA_OBJECTS.append(sound.menu_music)
EXTRA_OBJECTS.append(sound.ui_clicks)

PANEL = [0.11, 0.15, 0.2, 0.85]
ACCENT = [1, 0.8, 0.2, 1]
NOTICE = [0.6, 0.1, 0.1, 0.92]
SHOWROOM = (0, 0, 0)  # where the browsed truck or dog stands


def camera(sky=True, **kw):
    """`sky=False` for a screen the UI covers whole: the view clears instead of drawing the sky."""
    return obj("Main Camera", tag="MainCamera", pos=(0, 1, -10),
               components=[comp("Camera") if sky else comp("Camera", sky=False), comp("AudioListener")], **kw)


def menu_button(label, command, **kw):
    """A button passing its command name to the menu's dispatcher."""
    return button(kw.pop("name", command), label, [call("menu", "Menucontroller", "Button_string", command)], **kw)


# Where the pieces stand on a tall screen (720 x 1280 from its centre): the title and the coins
# at the top, the model in the upper middle (the camera's portrait view), the rest stacked below.
TALL_COINS = {"anchor": TOP, "pos": (0, -195)}
TALL_BACK = {"pos": (-190, -560)}
TALL_ACTION = {"pos": (190, -560)}  # the panel's second button of the bottom row


def coin_text(id, *, anchor=TOP_RIGHT, pos=(-150, -110)):
    """The coin total on a panel: a coin disc and the number, kept up to date by the menu."""
    return image("Coins", anchor=anchor, pos=pos, size=(240, 64), color=PANEL, portrait=TALL_COINS, children=[
        image("Coin", sprite="round", anchor=LEFT, pos=(34, 0), size=(44, 44), color=ACCENT),
        text("Total", "0", id=id, anchor=LEFT, pos=(140, 0), size=(170, 60), font_size=34)])


def title(content):
    return text("Title", content, anchor=TOP, pos=(0, -110), size=(700, 80), font_size=54)


def back_button(**kw):
    return menu_button("BACK", "Back", anchor=BOTTOM_LEFT, pos=(130, 60), size=(200, 70), cancel=True,
                       portrait=TALL_BACK, **kw)


def notice(name, id, content):
    """A refusal, just over the button that was refused and clear of the names on show."""
    return image(name, id=id, active=False, anchor=BOTTOM, pos=(0, 160), size=(400, 70), color=NOTICE,
                 portrait={"pos": (0, -338)}, children=[text("Label", content, size=(400, 70), font_size=22)])


def main_menu():
    # Escape on the main menu asks to quit, as a phone's back key does.
    # Tall: one column under the truck, the links at its foot.
    column = [lambda pos, tall: menu_button("PLAY", "play", pos=pos, size=(320, 86), default_focus=True,
                                            portrait={"pos": tall}),
              lambda pos, tall: menu_button("SETTINGS", "Setting", pos=pos, size=(320, 70), portrait={"pos": tall}),
              lambda pos, tall: menu_button("QUIT", "Quit", pos=pos, size=(320, 70), cancel=True,
                                            portrait={"pos": tall}),
              *MAIN_MENU_EXTRAS]
    links = [("RATE US", "RateUs"), ("MORE GAMES", "more"), ("PRIVACY POLICY", "privacypolicy")]
    return group("MainMenu", id="menu_panel", active=False, children=[
        text("Title", "SIRENHOUND", anchor=TOP, pos=(0, -120), size=(900, 110), font_size=80,
             portrait={"anchor": TOP, "pos": (0, -110), "size": (700, 100)}),
        coin_text("total_coins"),
        *[make((-380, 90 - 90 * i), (0, -30 - 90 * i)) for i, make in enumerate(column)],
        *[menu_button(label, command, anchor=BOTTOM, pos=(-300 + 300 * i, 60), size=(260, 60),
                      portrait={"pos": (0, -400 - 72 * i), "size": (320, 60)})
          for i, (label, command) in enumerate(links)],
    ])


def board(name, id, item, lines):
    """A description board on the left: the item's name and a few lines about it."""
    return image(name, id=id, active=False, anchor=LEFT, pos=(210, 40), size=(360, 300), color=PANEL,
                 portrait={"pos": (0, -152)}, children=[
        text("Name", item["name"], pos=(0, 100), size=(340, 70), font_size=44, color=ACCENT),
        *[text(f"Line{k}", line, pos=(0, 30 - 50 * k), size=(340, 48), font_size=24) for k, line in enumerate(lines)]])


def price_label(name, id, item):
    """The item's name and what it costs, on the right."""
    return image(name, id=id, active=False, anchor=RIGHT, pos=(-200, 40), size=(300, 120), color=PANEL,
                 portrait={"pos": (0, 62)}, children=[
        text("Name", item["name"], pos=(0, 28), size=(300, 50), font_size=30),
        text("Price", fleet.price_text(item["price"]), pos=(0, -24), size=(300, 60), font_size=36, color=ACCENT)])


def browse_bar(prev, nxt, buy, select, buy_id, select_id, extra=()):
    """The row of the garage or the kennel: previous, next, buy or select, and more."""
    return [
        # Tall: the arrows either side of the price, under the model.
        menu_button("<", prev, name="Prev", pos=(-260, -200), size=(110, 80), portrait={"pos": (-285, 62)}),
        menu_button(">", nxt, name="Next", pos=(260, -200), size=(110, 80), portrait={"pos": (285, 62)}),
        # The menu shows one of the two: buy while an item not owned is on show, else select.
        {**menu_button("BUY", buy, name="Buy", id=buy_id, anchor=BOTTOM, pos=(0, 60), size=(260, 80),
                       portrait={"pos": (0, -425)}), "active": False},
        menu_button("SELECT", select, name="Select", id=select_id, anchor=BOTTOM, pos=(0, 60), size=(260, 80),
                    default_focus=True, portrait={"pos": (0, -425)}),
        *extra,
    ]


def truck_lines(t):
    return [t["blurb"], f"Top speed {t['speed'] // 10} m/s", f"Weight {t['mass']} kg", f"Grip {t['grip']:.1f}"]


def garage():
    paint = button("Paint", "PAINT", [call("paint_button", "PanelSwitch", "Open")], id="paint_button",
                   anchor=BOTTOM_RIGHT, pos=(-150, 60), size=(200, 70), portrait=TALL_ACTION,
                   extra=[comp("PanelSwitch", show=["color_panel"], hide=["car_selection"])])
    return group("Garage", id="car_selection", active=False, children=[
        title("GARAGE"), coin_text("cointext"),
        *[board(f"Details{i}", f"car_details{i}", t, truck_lines(t)) for i, t in enumerate(fleet.TRUCKS)],
        *[price_label(f"Price{i}", f"car_price{i}", t) for i, t in enumerate(fleet.TRUCKS)],
        *browse_bar("prev", "Next", "buy", "select_car", "buybutton", "selectbutton", [paint]),
        back_button(),
        notice("NotEnoughCoins", "necc", "Not enough coins for this truck"),
    ])


def kennel():
    return group("Kennel", id="dogselection", active=False, children=[
        title("KENNEL"), coin_text("cointext2"),
        *[price_label(f"Price{i}", f"dog_price{i}", d) for i, d in enumerate(fleet.DOGS)],
        *browse_bar("PrevDogs", "NextDogs", "buy2", "select_dog", "buybutton2", "selectbutton2"),
        back_button(),
        notice("NotEnoughCoins", "necc2", "Not enough coins for this dog"),
    ])


def paint_mark(id, size):
    """A frame round a paint button, shown while the truck wears that paint (PaintMark)."""
    w, h = size[0] + 20, size[1] + 20
    bars = [((0, h / 2), (w, 6)), ((0, -h / 2), (w, 6)), ((-w / 2, 0), (6, h)), ((w / 2, 0), (6, h))]
    return obj("Mark", id=id, active=False, components=[ui.rect(size=(w, h))], children=[
        image(f"Bar{k}", pos=pos, size=bar, color=ACCENT, raycast=False) for k, (pos, bar) in enumerate(bars)])


def tall_swatch(i):
    """Paint i's place on a tall screen: three a row, the own colour last."""
    row, column = divmod(i, 3)
    return {"pos": (-200 + 200 * column, -150 - 160 * row)}


def paint_panel():
    swatches = [button(f"Swatch{i}", None, [call("menu", "Menucontroller", "selectColor", i)], id=f"swatch{i}",
                       anchor=BOTTOM, pos=(-400 + 140 * i, 170), size=(110, 110), sprite="white", color=c,
                       portrait=tall_swatch(i), children=[paint_mark(f"swatch{i}_mark", (110, 110))])
                for i, c in enumerate(fleet.PAINTS)]
    own = button("OwnColour", "OWN", [call("menu", "Menucontroller", "selectColor", 5)], id="own_colour",
                 anchor=BOTTOM, pos=(300, 170), size=(150, 110), portrait=tall_swatch(len(fleet.PAINTS)),
                 children=[paint_mark("own_colour_mark", (150, 110))])
    marks = [f"swatch{i}_mark" for i in range(len(fleet.PAINTS))] + ["own_colour_mark"]
    return group("Paint", id="color_panel", active=False, extra=[comp("PaintMark", menu="menu", marks=marks)], children=[
        title("PAINT"), coin_text("color_txt"), *swatches, own,
        menu_button("DONE", "select_Color", name="Done", anchor=BOTTOM_RIGHT, pos=(-150, 60), size=(200, 70),
                    portrait=TALL_ACTION),
        back_button(),
    ])


def level_button(n):
    """The button of level n: its number, and a lock drawn over it until it opens."""
    ident = f"level{n}"
    x, y = -480 + 240 * ((n - 1) % 5), 90 - 180 * ((n - 1) // 5)
    tall = (-150 + 300 * ((n - 1) % 2), 340 - 170 * ((n - 1) // 2))  # two a row on a tall screen
    return image(f"Level{n}", id=ident, sprite="button", pos=(x, y), size=(180, 140), portrait={"pos": tall}, extra=[
        # The last open level shown takes the focus: the highest one.
        comp("Button", interactable=False, default_focus=True,
             on_click=[call("menu", "Menucontroller", "Level_selection", n)]),
        comp("LockBadge", button=ident, badge=f"{ident}_lock")], children=[
        text("Number", str(n), size=(180, 140), font_size=64),
        image("Lock", id=f"{ident}_lock", anchor=BOTTOM, pos=(0, 22), size=(110, 34), color=[0, 0, 0, 0.55],
              raycast=False, children=[text("Label", "LOCKED", size=(110, 34), font_size=20)])])


# Over the yard a panel of words is all but opaque, so nothing behind it shows through its text;
# the level list lets the yard show a little.
SCREEN = [0.05, 0.07, 0.12, 0.97]


def level_panel():
    return image("LevelSelect", id="level_panel", active=False, stretch=True, color=[0.05, 0.07, 0.12, 0.8],
                 children=[title("CHOOSE A LEVEL"), coin_text("lvl_txt"),
                           obj("Buttons", id="levels", components=[ui.rect(stretch=True)],
                               children=[level_button(n) for n in range(1, LEVELS + 1)]),
                           back_button()])


def settings_panel():
    # Tall: the sound column, then the display column under it.
    rows = [ui.moved_when_tall(make((-300, 150 - 120 * i)), 300, 250 - 20 * i) for i, make in enumerate(SETTINGS_EXTRAS)]
    # Level with the sound switches at the top (the focus starts on the music's), down to just
    # over CONTROLS; tall: a little further apart, from under the volumes down to BACK.
    rows += [ui.moved_when_tall(make((300, 168 - display.SPACING * i)), -300,
                                -178 - (display.TALL_SPACING - display.SPACING) * i)
             for i, make in enumerate(SETTINGS_DISPLAY)]
    return image("Settings", id="setting_panel", active=False, stretch=True, color=SCREEN,
                 children=[title("SETTINGS"), *rows, back_button(), controls_card.open_button(),
                           controls_card.card(title)])


def quit_panel():
    return image("QuitConfirm", id="quit_panel", active=False, stretch=True, color=SCREEN,
                 children=[text("Question", "Leave Sirenhound?", pos=(0, 100), size=(900, 90), font_size=56,
                                portrait={"pos": (0, 100), "size": (680, 90)}),
                           menu_button("YES", "yes", name="Yes", pos=(-160, -60)),
                           menu_button("NO", "No", name="No", pos=(160, -60), default_focus=True, cancel=True)])


def loading_panel():
    return image("Loading", id="loading_panel", active=False, stretch=True, color=[0.03, 0.04, 0.07, 1],
                 children=[text("Label", "Loading\u2026", size=(600, 90), font_size=56),
                           text("Hint", "Reach every checkpoint before the clock runs out", pos=(0, -90),
                                size=(1000, 60), font_size=28, portrait={"pos": (0, -90), "size": (680, 60)})])


def showroom():
    """The floor the models stand on in the police yard, the trucks on a slow turntable and
    the dogs, all hidden until the menu shows the one being browsed."""
    x, y, z = SHOWROOM
    trucks = [fleet.truck_model(f"Truck{i}", i, (0, 0, 0), 215, id=f"car{i}", active=False)
              for i in range(len(fleet.TRUCKS))]
    dogs = [obj(f"Dog{i}", id=f"dog{i}", active=False, pos=(x, y, z), rot=(0, 215, 0), scale=(2.6, 2.6, 2.6),
                components=[comp("Renderer", mesh=fleet.dog_mesh(i), material="default")])
            for i in range(len(fleet.DOGS))]
    return obj("Showroom", children=[
        obj("Floor", pos=(x, y - 0.05, z), scale=(14, 0.1, 14), components=[comp("Renderer", mesh="cylinder",
                                                                                 material="showroom_floor")]),
        *menu_yard.yard(),
        obj("Cars", pos=(x, y, z), components=[comp("Turntable", rate=12)], children=trucks),
        obj("Dogs", children=dogs)])


def controller():
    trucks, dogs = range(len(fleet.TRUCKS)), range(len(fleet.DOGS))
    return obj("MenuManager", id="menu", components=[comp(
        "Menucontroller",
        menu_panel="menu_panel", loading_panel="loading_panel", Level_panel="level_panel", Quit_panel="quit_panel",
        necc="necc", necc2="necc2", setting_panel="setting_panel", Car_selection="car_selection",
        dogselection="dogselection", Color_panel="color_panel", buybutton="buybutton", selectbutton="selectbutton",
        buybutton2="buybutton2", selectbutton2="selectbutton2", levels="levels", mainCam="menu_camera",
        cars=[f"car{i}" for i in trucks], carsdetails=[f"car_details{i}" for i in trucks],
        carprice=[f"car_price{i}" for i in trucks],
        dogs=[f"dog{i}" for i in dogs], dogprice=[f"dog_price{i}" for i in dogs],
        car_prices=[t["price"] for t in fleet.TRUCKS], dog_prices=[d["price"] for d in fleet.DOGS],
        Total_coins="total_coins", cointext="cointext", cointext2="cointext2", lvl_txt="lvl_txt",
        color_txt="color_txt", Carbody=[fleet.body_material(i) for i in trucks],
        ColorBtn=[f"swatch{i}" for i in range(len(fleet.PAINTS))],
        cardefaultcolor=[t["color"] for t in fleet.TRUCKS], cardefault="own_colour")])


def menu():
    return {"name": NAME,
            "assets": {"run_materials": fleet.RUN_MATERIALS, "sprites": sound.SWITCH_SPRITES,
                       "materials": {"siren_red": {"color": [0.9, 0.22, 0.21]}, "siren_blue": {"color": [0.12, 0.39, 0.91]},
                                     "showroom_floor": {"color": [0.55, 0.58, 0.62]}, **menu_yard.MATERIALS}},
            "objects": [
                obj("MenuCamera", id="menu_camera", tag="MainCamera", pos=(0, 3.2, -9.5), rot=(12, 0, 0),
                    # Tall: a wider view, the model lifted above the menus stacked under it.
                components=[comp("Camera", fov=50, portrait_fov=78, portrait_shift=[0, 0.44]), comp("AudioListener"),
                            comp("Animator", controller="menu_camera")]),
                controller(),
                showroom(),
                ui.canvas("Canvas", [main_menu(), garage(), kennel(), paint_panel(), level_panel(),
                                     settings_panel(), quit_panel(), loading_panel()], expand=True, portrait=True),
                *[make() for make in EXTRA_OBJECTS],
            ]}
