"""The settings panel's display column: fullscreen, vsync, the frame-rate cap and the 3D view's
resolution scale, multisampling and ground detail, each a name and a button showing its value
that changes it."""
from scenelib import call, comp, obj
import ui

WARNING = [1, 0.55, 0.35, 1]
# Six rows between the panel's title and its CONTROLS button at 1280x720: buttons a little
# flatter than the menus' so the refusal line still fits between two rows.
SPACING = 80
BUTTON = (200, 56)
TALL_SPACING = 90  # on a tall screen, from under the volumes down to BACK


def row(name, title, what, refused=None):
    """A row: the setting's name and its button. `refused`: a line under the row, shown while
    the display's driver refuses the setting."""
    def make(pos):
        x, y = pos
        ident = f"{name.lower()}_setting"
        children = [ui.text("Label", title, pos=(x - 120, y), size=(240, 60), font_size=28),
                    ui.image("Change", sprite="button", pos=(x + 130, y), size=BUTTON,
                             extra=[comp("Button", on_click=[call(ident, "DisplaySetting", "change")])],
                             children=[ui.text("Label", "", id=f"{ident}_value", size=BUTTON, font_size=28)])]
        if refused:
            children.append(obj("Refused", id=f"{ident}_refused", active=False, components=[
                comp("RectTransform", anchor_min=[0, 0], anchor_max=[1, 1], size=[0, 0])], children=[
                ui.text("Label", refused, pos=(x, y - SPACING // 2), size=(520, 26), font_size=20, color=WARNING)]))
        return obj(name, id=ident, components=[
            comp("RectTransform", anchor_min=[0, 0], anchor_max=[1, 1], size=[0, 0]),
            comp("DisplaySetting", what=what, value=f"{ident}_value",
                 refused=f"{ident}_refused" if refused else None,
                 row_step=SPACING, tall_row_step=TALL_SPACING)], children=children)
    return make


ROWS = [row("Fullscreen", "FULLSCREEN", "fullscreen"),
        row("Vsync", "VSYNC", "vsync", refused="The display's driver refuses vsync: the frame cap holds the rate"),
        row("FrameCap", "FRAME CAP", "frame_cap"),
        row("RenderScale", "RENDER SCALE", "render_scale"),
        row("Multisampling", "SMOOTH EDGES", "multisampling"),
        row("GroundDetail", "GROUND DETAIL", "ground_detail")]
