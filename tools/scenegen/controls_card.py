"""The settings panel's controls card: what each action does beside its keys and pad buttons,
which the game reads from its bindings table, so a rebinding in the settings file shows."""
from scenelib import call, comp, obj
import ui

MIDDLE_LEFT, MIDDLE_RIGHT = 3, 5  # the Text's alignments
DIM = [0.75, 0.8, 0.88, 1]

# Two columns of (action, what it does): the level's controls, then the menus'.
COLUMNS = [
    [("forward", "Forward"), ("reverse", "Brake / reverse"), ("left", "Steer left"), ("right", "Steer right"),
     ("handbrake", "Handbrake"), ("jump", "Dog's jump"), ("back", "Pause / back")],
    [("menu_up", "Menu up"), ("menu_down", "Menu down"), ("menu_left", "Menu left"), ("menu_right", "Menu right"),
     ("menu_next", "Next control"), ("menu_press", "Press")],
]


def label(name, content, x, y, width, alignment, color, id=None):
    return obj(name, id=id, components=[
        ui.rect(pos=(x, y), size=(width, 44)),
        comp("Text", text=content, font_size=24, color=color, alignment=alignment, raycast_target=False)])


def line(action, meaning, x, y):
    ident = f"binding_{action}"
    return obj(meaning.replace(" ", "").replace("/", "").replace("'", ""), id=ident, components=[
        comp("RectTransform", anchor_min=[0, 0], anchor_max=[1, 1], size=[0, 0]),
        comp("BindingRow", action=action, keys=f"{ident}_keys")], children=[
        label("What", meaning, x - 110, y, 200, MIDDLE_RIGHT, DIM),
        label("Keys", "", x + 170, y, 320, MIDDLE_LEFT, ui.LABEL, id=f"{ident}_keys")])


# A line is 56 high; on a tall screen the menus' column goes under the level's, a line apart.
LINE = 56
TALL_X, TALL_TOP = -60, 420


def tall_y(c, i):
    return TALL_TOP - LINE * (i + c * (len(COLUMNS[0]) + 1))


def card(title):
    """The card over the settings panel, hidden until CONTROLS opens it; BACK (or Escape)
    closes it. `title` makes the panel's title text."""
    rows = []
    for c, column in enumerate(COLUMNS):
        for i, (action, meaning) in enumerate(column):
            x, y = -370 + 580 * c, 170 - LINE * i
            rows.append(ui.moved_when_tall(line(action, meaning, x, y), TALL_X - x, tall_y(c, i) - y))
    close = ui.button("Back", "BACK", [call("controls_card_close", "PanelSwitch", "Open")], id="controls_card_close",
                      anchor=ui.BOTTOM_LEFT, pos=(130, 60), size=(200, 70), default_focus=True, cancel=True,
                      portrait={"pos": (-190, -560)},  # tall: where the settings' BACK is
                      extra=[comp("PanelSwitch", hide=["controls_card"])])
    return ui.image("ControlsCard", id="controls_card", active=False, stretch=True, color=[0.05, 0.07, 0.12, 1],
                    children=[title("CONTROLS"), *rows, close])


def open_button():
    """The settings panel's CONTROLS button."""
    return ui.button("Controls", "CONTROLS", [call("controls_card_open", "PanelSwitch", "Open")],
                     id="controls_card_open", anchor=ui.BOTTOM, pos=(0, 60), size=(260, 70),
                     portrait={"pos": (190, -560)},  # tall: beside BACK
                     extra=[comp("PanelSwitch", show=["controls_card"])])
