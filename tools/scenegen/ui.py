"""UI pieces on a 1280 x 720 canvas: rectangles, images, texts, buttons and panels."""
from scenelib import call, comp, game_command, obj, vec

# Anchor points, as fractions of the parent rectangle.
CENTER = (0.5, 0.5)
TOP = (0.5, 1)
TOP_LEFT = (0, 1)
TOP_RIGHT = (1, 1)
BOTTOM_LEFT = (0, 0)
BOTTOM_RIGHT = (1, 0)
BOTTOM = (0.5, 0)

WHITE = [1, 1, 1, 1]
LABEL = [1, 1, 1, 1]


def rect(anchor=CENTER, pos=(0, 0), size=(100, 100), stretch=False):
    """A rectangle pinned to an anchor point, or stretched over the whole parent."""
    if stretch:
        return comp("RectTransform", anchor_min=[0, 0], anchor_max=[1, 1], size=[0, 0])
    return comp("RectTransform", anchor_min=vec(anchor), anchor_max=vec(anchor),
                anchored_position=vec(pos), size=vec(size))


# A tall screen: the menus' canvases lay out at this resolution there, and their pieces where
# their `portrait` placement says (a dict of tall()'s arguments); a piece without one keeps its
# landscape placement, in the tall layout's units.
PORTRAIT = (720, 1280)


def tall(anchor=CENTER, pos=(0, 0), size=(100, 100), stretch=False):
    """Where a piece stands when its canvas lays out for a tall screen."""
    if stretch:
        return comp("PortraitRect", anchor_min=[0, 0], anchor_max=[1, 1], anchored_position=vec(pos), size=[0, 0])
    return comp("PortraitRect", anchor_min=vec(anchor), anchor_max=vec(anchor), anchored_position=vec(pos),
                size=vec(size))


def _tall(portrait, size):
    """A piece's tall placement; its landscape size unless it says another."""
    return tall(**{"size": size, **portrait}) if portrait else None


def moved_when_tall(piece, dx, dy):
    """A piece laid over its whole parent (a row, a card) moved by (dx, dy) on a tall screen, and
    all it holds with it."""
    piece.setdefault("components", []).append(tall(stretch=True, pos=(dx, dy)))
    return piece


def canvas(name, children, *, id=None, sort_order=0, active=None, expand=None, portrait=False):
    """A UI root; `expand` keeps the whole 1280 x 720 layout on screen on any window shape, and
    `portrait` lays it out for a tall screen there."""
    return obj(name, id=id, active=active,
               components=[comp("RectTransform"),
                           comp("Canvas", sort_order=sort_order, expand=expand,
                                portrait_resolution=vec(PORTRAIT) if portrait else None)],
               children=children)


def group(name, children, *, id=None, active=None, extra=()):
    """An invisible rectangle over the whole parent that holds other pieces."""
    return obj(name, id=id, active=active, components=[rect(stretch=True), *extra], children=children)


def image(name, *, sprite="white", color=None, anchor=CENTER, pos=(0, 0), size=(100, 100),
          stretch=False, id=None, active=None, extra=(), children=(), raycast=None, portrait=None):
    return obj(name, id=id, active=active,
               components=[rect(anchor, pos, size, stretch), _tall(portrait, size),
                           comp("Image", sprite=sprite, color=color, raycast_target=raycast),
                           *extra],
               children=children)


def text(name, content, *, anchor=CENTER, pos=(0, 0), size=(400, 60), font_size=32,
         color=LABEL, id=None, extra=(), portrait=None):
    return obj(name, id=id, components=[
        rect(anchor, pos, size), _tall(portrait, size),
        comp("Text", text=content, font_size=font_size, color=color, raycast_target=False), *extra])


def button(name, label, bindings, *, anchor=CENTER, pos=(0, 0), size=(220, 70),
           sprite="button", color=None, id=None, extra=(), navigable=None, default_focus=None, cancel=None,
           children=(), portrait=None):
    """A clickable picture with a label that runs its bindings. For keys and pads: `default_focus`
    takes the focus when its panel shows, `cancel` is what Escape presses, and a button that is
    not `navigable` never holds the focus."""
    label_tall = {"size": portrait.get("size", size)} if portrait else None
    return image(name, sprite=sprite, color=color, anchor=anchor, pos=pos, size=size, id=id, portrait=portrait,
                 extra=[comp("Button", on_click=list(bindings), navigable=navigable, default_focus=default_focus,
                             cancel=cancel), *extra],
                 children=[*([text("Label", label, size=size, font_size=28, portrait=label_tall)] if label else []),
                           *children])


def command_button(label, *, command=None, **kw):
    """A button passing its command name (its label unless given) to game_Buttons."""
    command = command or label
    return button(kw.pop("name", label), label, [game_command(command)], **kw)


ACCENT = [1, 0.8, 0.2, 1]


# The end and pause panels' card: opaque, so nothing of the level shows through its words.
CARD_SPRITE = {"texture": "ui_panel_rounded", "color": [0.114, 0.153, 0.2, 1], "size": [400, 300]}
# Where the card sits on the 1280 x 720 canvas: the middle the HUD leaves free between its top
# bar, its steering controls, its pedals and its speedometer (x and y of its centre, then size).
CARD_POS = (0, -40)
CARD_SIZE = (500, 384)
CARD_WIDTH = CARD_SIZE[0] - 20  # what a line of the card may take


def panel_row(makers, y, *, spacing=158):
    """Buttons side by side on the card; `makers` are functions of the button's position."""
    first = -spacing * (len(makers) - 1) / 2
    return [make((first + spacing * i, y)) for i, make in enumerate(makers)]


def panel(name, id, title, buttons, *, lines=(), buttons_y=-80, extra=(), color=(0, 0, 0, 0.55)):
    """A full-screen panel, hidden at the start: a dimming backdrop with an opaque card holding
    a title, lines of text and a row of buttons (functions of the button's position). The card
    keeps clear of the HUD's controls, which stay visible around it while the level is paused
    or just won; its buttons keep clear of the bottom-right rectangle banner."""
    x, y = CARD_POS
    pieces = [image("Card", sprite="card", pos=CARD_POS, size=CARD_SIZE, raycast=False),
              text("Title", title, pos=(x, y + 150), size=(CARD_WIDTH, 70), font_size=48, color=ACCENT),
              *lines, *panel_row(buttons, buttons_y)]
    return image(name, id=id, active=False, color=list(color), stretch=True, extra=list(extra), children=pieces)
