"""The sound of the scenes: music and effect sources, and the music and sound switches."""
from scenelib import call, comp, obj
import ui

MUSIC_VOLUME = 0.5  # the music sits about 6 dB under the effects

# The switches' four pictures: lit in the accent colour when on, dimmed when off.
SWITCH_SPRITES = {
    "musicon": {"color": [1, 0.8, 0.2, 1], "texture": "icon_music", "size": [96, 96]},
    "musicoff": {"color": [0.45, 0.48, 0.52, 1], "texture": "icon_music_off", "size": [96, 96]},
    "soundon": {"color": [1, 0.8, 0.2, 1], "texture": "icon_sound", "size": [96, 96]},
    "soundoff": {"color": [0.45, 0.48, 0.52, 1], "texture": "icon_sound_off", "size": [96, 96]},
}


def music(name, clip):
    """The scene's theme: a looping source the music switch turns on and off."""
    return obj(name, components=[
        comp("MusicController"),
        comp("AudioSource", clip=clip, play_on_awake=True, loop=True, volume=MUSIC_VOLUME, music=True)])


def effect_parts(clip=None, *, play_on_awake=None, loop=None, volume=None, listener=None, placed=False, gain=None):
    """The components of an effect source: the sound switch first, so that a source shown
    while the sound is off starts silent. A `placed` one sounds from where it stands, left or
    right of the view."""
    return [comp("SoundController"),
            comp("AudioSource", clip=clip, play_on_awake=play_on_awake, loop=loop, volume=volume,
                 ignore_listener_volume=listener, gain=gain),
            *([comp("StereoPan")] if placed else [])]


def effect(name, clip=None, *, id=None, pos=None, children=(), extra=(), **source):
    """An object that plays effects: the switch, the source, then `extra`."""
    return obj(name, id=id, pos=pos, components=[*effect_parts(clip, **source), *extra], children=children)


def switches(prefix, *, pos=(0, 0), spacing=140):
    """The music and sound switches side by side, each with its label, and the audiomanager
    that drives them. Ids start with `prefix`, so a scene may hold several pairs."""
    manager = f"{prefix}_switches"
    x, y = pos

    def switch(name, picture, operation, label, dx):
        return ui.image(name, id=f"{prefix}_{name.lower()}", sprite=picture, pos=(x + dx, y), size=(96, 96),
                        extra=[comp("Button", on_click=[call(manager, "audiomanager", operation)])],
                        children=[ui.text("Label", label, pos=(0, -72), size=(160, 40), font_size=24)])

    return obj("AudioSwitches", id=manager, components=[
        comp("RectTransform", anchor_min=[0, 0], anchor_max=[1, 1], size=[0, 0]),
        comp("audiomanager", music=f"{prefix}_music", sound=f"{prefix}_sound",
             musicon="musicon", musicoff="musicoff", soundon="soundon", soundoff="soundoff")],
        children=[switch("Music", "musicon", "musicchange", "MUSIC", -spacing / 2),
                  switch("Sound", "soundon", "soundchange", "SOUND", spacing / 2)])


def with_switches(panel, prefix, **kw):
    """The panel with a pair of switches among its children."""
    panel.setdefault("children", []).append(switches(prefix, **kw))
    return panel


def menu_switches(pos):
    """The switches as a row of the menu's settings panel."""
    return switches("menu", pos=pos)


def volume_row(name, title, music):
    """A row of the settings panel: the volume's name, a step down, a bar that fills with the
    volume, a step up and the number."""
    def make(pos):
        x, y = pos
        ident = f"{name.lower()}_volume"
        fill = obj("Fill", id=f"{ident}_fill", components=[
            comp("RectTransform", anchor_min=[0, 0], anchor_max=[0, 1], size=[0, 0]),
            comp("Image", color=[1, 0.8, 0.2, 1], raycast_target=False)])

        def step(button, label, op, dx):
            return ui.button(button, label, [call(ident, "VolumeSetting", op)], pos=(x + dx, y), size=(64, 60))
        return obj(name, id=ident, components=[
            comp("RectTransform", anchor_min=[0, 0], anchor_max=[1, 1], size=[0, 0]),
            comp("VolumeSetting", music=music, value=f"{ident}_value", bar=f"{ident}_bar")], children=[
            ui.text("Label", title, pos=(x - 185, y), size=(170, 60), font_size=28),
            step("Softer", "-", "softer", -75),
            ui.image("Bar", id=f"{ident}_bar", pos=(x + 45, y), size=(150, 20), color=[0.11, 0.15, 0.2, 0.85],
                     raycast=False, extra=[comp("Slider", interactable=False, fill_rect=f"{ident}_fill")],
                     children=[fill]),
            step("Louder", "+", "louder", 165),
            ui.text("Value", "100", id=f"{ident}_value", pos=(x + 240, y), size=(80, 60), font_size=28)])
    return make


def menu_music():
    return music("MenuMusic", "menu_music")


def ui_clicks():
    """Every button of the scene clicks through this source, also over a muted level."""
    return effect("UiClicks", "click", listener=True, volume=None, extra=[comp("UiClicks")])


def gameplay_objects():
    """The level's theme, its button clicks and the countdown's last ten seconds."""
    return [music("DriveMusic", "drive_music"), ui_clicks(),
            effect("CountdownTicks", extra=[comp("CountdownTicks", tick="tick", tick_high="tick_high")])]


def with_sting(panel, clip):
    """The panel plays `clip` each time it is shown, over the muted level."""
    panel["components"] += effect_parts(clip, play_on_awake=True, listener=True)
    return panel


# The engine's share of the mix: a bed about 3 dB under the driving theme, so the tune carries
# over it while the checkpoints and crashes still stand out.
ENGINE_VOLUME = 0.25


def truck_sounds():
    """Children of the truck template: its engine (and the hard-worked layer it crossfades
    to), its tyres and its siren. "truck" names the truck itself."""
    return [effect("EngineSound", "engine", play_on_awake=True, loop=True, placed=True,
                   extra=[comp("EngineSound", vehicle="truck", load_layer="engine_load", level=ENGINE_VOLUME)], children=[
                       # Silent until the engine works it: the card may start before the first frame.
                       effect("EngineLoad", "engine_load", id="engine_load", play_on_awake=True, loop=True,
                              placed=True, gain=0)]),
            effect("TyreSound", "tyres", play_on_awake=True, loop=True, placed=True,
                   extra=[comp("TyreSound", body="truck", vehicle="truck")]),
            effect("SirenSound", "siren", pos=(0, 2.45, 0.4), play_on_awake=True, loop=True, placed=True,
                   extra=[comp("SirenSound")])]


def splash(**where):
    """The truck going into the water."""
    return effect("SplashSound", "splash", placed=True, **where)


def break_sound(width, at):
    """Bricks giving way as the truck reaches the wall (`at`: the bricks' line, along z)."""
    return effect("BreakSound", "wall_break", pos=(0, 1, at - 1), placed=True, extra=[
        comp("BoxCollider", is_trigger=True, size=[width + 2, 3, 2]), comp("PlayOnContact")])
