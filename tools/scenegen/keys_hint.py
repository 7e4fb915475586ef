"""The keys of a level's controls, shown for a few seconds the first time they come into view."""
from scenelib import comp, obj
import ui

PANEL = [0.05, 0.07, 0.12, 0.82]
TALL = {"anchor": ui.BOTTOM, "pos": (0, 470), "size": (680, 56)}  # over the tall HUD's speed
DRIVE = "Arrows/WASD drive \u00b7 Space handbrake \u00b7 Esc pause"
WALK = "Arrows/WASD walk \u00b7 J jump \u00b7 Esc pause"


def hint(seen_key, content):
    """A child of the controls' group: the line shows when the group first does, once a player."""
    ident = f"{seen_key}_line"
    return obj("KeysHint", components=[
        comp("RectTransform", anchor_min=[0, 0], anchor_max=[1, 1], size=[0, 0]),
        comp("KeysHint", seen_key=seen_key, hint=ident, seconds=5)], children=[
        ui.image("Line", id=ident, active=False, anchor=ui.BOTTOM, pos=(0, 405), size=(780, 56), color=PANEL,
                 raycast=False, portrait=TALL, children=[ui.text("Label", content, size=(780, 56), font_size=26,
                                                                 portrait={"size": TALL["size"]})])])


def drive():
    return hint("keys_hint_drive", DRIVE)


def walk():
    return hint("keys_hint_walk", WALK)
