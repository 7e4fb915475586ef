"""World pieces: boxes, road pieces, rails, ramps, trigger volumes, checkpoints, walls, markers.

Positions are world units, x right, y up, z forward; a yaw turns +z towards +x. The road's
top is at y = 0 everywhere, so pieces meet without steps."""
import sound
from scenelib import comp, num, obj, vec

ROAD_THICKNESS = 1.0
TRIGGER_HEIGHT = 6.0


def box(name, size, pos, *, yaw=0, material="default", solid=True, id=None, tag=None,
        active=None, extra=(), children=()):
    """A visible box, scaled to its size; solid boxes collide. With no material it is a
    collider only (the road's foundation under its drawn strip)."""
    return obj(name, id=id, tag=tag, active=active, pos=pos, rot=(0, yaw, 0), scale=size,
               components=[comp("Renderer", mesh="box", material=material) if material else None,
                           comp("BoxCollider") if solid else None, *extra], children=children)


def road_piece(name, center, yaw, length, width):
    """The solid part of a stretch of road; its surface is drawn by the road's strip."""
    x, z = center
    return box(name, (width, ROAD_THICKNESS, length), (x, -ROAD_THICKNESS / 2, z), yaw=yaw,
               material=None)


def ground(name, size, top, material, *, centre=(0, 0), solid=True):
    """Flat ground drawn as a grid (so its light and haze stay true however wide it is), with
    a slab of collider a unit deep under its top when solid."""
    x, z = centre
    sx, sz = size
    return obj(name, pos=(x, top, z), scale=(sx, 1, sz), components=[
        comp("Renderer", mesh="grid", material=material),
        comp("BoxCollider", center=[0, -0.5, 0]) if solid else None])


def far_ground(name, top, material, *, centre=(0, 0), size=6000):
    """Ground or water out to the horizon, under the playing ground: the haze hides its edge."""
    return ground(name, (size, size), top, material, centre=centre, solid=False)


def ramp(name, center, yaw, *, width, height, length, material="hazard"):
    """A wedge rising along the road from its top, to jump off."""
    x, z = center
    return obj(name, pos=(x, 0, z), rot=(0, yaw, 0), scale=(width, height, length),
               components=[comp("Renderer", mesh="ramp", material=material),
                           comp("MeshCollider", mesh="ramp")])


def trigger(name, tag, pos, size, *, yaw=0, id=None, center=(0, 0, 0), components=(),
            children=(), active=None):
    """An invisible volume that reports what enters it; `tag` says what it is."""
    return obj(name, id=id, tag=tag, active=active, pos=pos, rot=(0, yaw, 0),
               components=[comp("BoxCollider", is_trigger=True, size=vec(size), center=vec(center)),
                           *components],
               children=children)


def gate_posts(width, height, material, beam_material=None):
    """Two posts and a beam over a road of the given width, as children of a gate."""
    half = width / 2 + 0.6
    return [
        box("PostLeft", (0.6, height, 0.6), (-half, height / 2, 0), material=material, solid=False),
        box("PostRight", (0.6, height, 0.6), (half, height / 2, 0), material=material, solid=False),
        box("Beam", (width + 1.8, 0.8, 0.6), (0, height, 0), material=beam_material or material,
            solid=False),
    ]


def road_volume(name, tag, place, width, *, depth=4, id=None, components=(), children=()):
    """A volume across the road at a place of the route, from the road's top up."""
    (x, z), yaw = place
    return trigger(name, tag, (x, 0.6, z), (width + 2, TRIGGER_HEIGHT, depth), yaw=yaw, id=id,
                   center=(0, TRIGGER_HEIGHT / 2 - 0.6, 0), components=components,
                   children=children)


def checkpoint(name, place, width, *, id=None):
    """A checkpoint gate. Its transform is where a continue puts the truck back, facing on."""
    return road_volume(name, "CheckPoints", place, width, id=id,
                       children=gate_posts(width, 6, "checkpoint"))


def goal(name, place, width, *, id=None):
    """The finish gantry; driving into it completes the level."""
    return road_volume(name, "Complete", place, width, depth=6, id=id,
                       children=gate_posts(width, 7, "finish", "checker"))


def marker(name, place, width, *, before, after):
    """An overhead banner that takes its second look once the truck has passed under it."""
    (x, z), yaw = place
    scale = (width + 2, 0.8, 0.4)
    y = TRIGGER_HEIGHT + 0.4
    # The volume is given in the banner's own, scaled units: it reaches down to the road.
    size = (1, (TRIGGER_HEIGHT + 0.4) / scale[1], 4 / scale[2])
    center = (0, -(TRIGGER_HEIGHT / 2 + 0.2) / scale[1], 0)
    return obj(name, pos=(x, y, z), rot=(0, yaw, 0), scale=scale, components=[
        comp("Renderer", mesh="box", material=before),
        comp("BoxCollider", is_trigger=True, size=vec(size), center=vec(center)),
        comp("ChangeMar", mat=[before, after])])


def brick_wall(name, place, width, *, id, trigger_ahead=14, rows=4, brick=(1.5, 0.75, 0.75)):
    """A wall of loose bricks across the road, kinematic until the truck's trigger in front of
    it releases them. The wall's object is that trigger and bears the Wallsetup."""
    (x, z), yaw = place
    bw, bh, bd = brick
    cols = int(round((width + 2) / bw))
    bricks = []
    for row in range(rows):
        shift = bw / 2 if row % 2 else 0  # bond pattern
        for col in range(cols):
            bx = -cols * bw / 2 + bw / 2 + col * bw + shift
            if bx > cols * bw / 2:
                continue
            bricks.append(obj(f"Brick{row}_{col}", id=f"{id}_b{row}_{col}",
                              pos=(bx, bh / 2 + row * bh - 0.6, trigger_ahead), scale=brick,
                              components=[comp("Renderer", mesh="box", material="brick"),
                                          comp("BoxCollider"),
                                          comp("Rigidbody", mass=40, is_kinematic=True)]))
    return trigger(name, "Walltrigger", (x, 0.6, z), (width + 2, TRIGGER_HEIGHT, 4), yaw=yaw, id=id,
                   center=(0, TRIGGER_HEIGHT / 2 - 0.6, 0),
                   components=[comp("Wallsetup", Allbricks=[b["id"] for b in bricks])],
                   children=[*bricks, sound.break_sound(width, trigger_ahead)])


def zone(name, script, place, width, length, material):
    """A stretch of road painted in its colour whose volume runs a zone script on the truck."""
    (x, z), yaw = place
    return trigger(name, "Untagged", (x, 0.6, z), (width, TRIGGER_HEIGHT, length), yaw=yaw,
                   center=(0, TRIGGER_HEIGHT / 2 - 0.6, 0), components=[comp(script)],
                   children=[box("Paint", (width, 0.02, length), (0, -0.59, 0), material=material,
                                 solid=False)])


def drift_zone(name, place, width, *, length=30, caption="hud_drift"):
    """A drift zone, marked as one: its floor painted with the word DRIFT and curving lanes, a
    sign at its entry, and the word on the screen as the truck enters (ZoneCaption); its volume
    throws the truck into the drift (driftrotation)."""
    out = zone(name, "driftrotation", place, width, length, "drift_floor")
    out["components"].append(comp("ZoneCaption", caption=caption))
    # In the volume's axes: its origin 0.6 over the road, the truck coming in along +z.
    sx, sz = width / 2 + 2, -length / 2 - 3
    out["children"] += [box("SignPost", (0.3, 4, 0.3), (sx, 1.4, sz), material="concrete", solid=False),
                        box("Sign", (3, 3, 0.1), (sx, 2.9, sz - 0.2), material="drift_sign", solid=False)]
    return out


def marker_point(name, place, *, id, lift=0.6):
    """A bare transform on the road (start markers): position and heading."""
    (x, z), yaw = place
    return obj(name, id=id, pos=(x, lift, z), rot=(0, num(yaw), 0))
