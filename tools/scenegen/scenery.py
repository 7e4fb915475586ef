"""Scenery merged into one mesh per place (engine PropSet): trees, rocks and lamp posts along
the roads, buildings with rows of windows, parked cars. Props keep clear of every stretch of
the level's road, so nothing stands on it where it curves back."""
import itertools
import math

from scenelib import comp, num, obj, vec

CLEAR = 5  # beyond the road's edge, at the least
_SHADOW_IDS = itertools.count()  # a scene holds many prop sets of one name


def prop_set(name, props):
    """props: (kind, (x, y, z), yaw, size or None). The props' soft shadows on the ground are
    baked into the child's mesh."""
    shadows = f"{name.lower()}_shadows{next(_SHADOW_IDS)}"
    return obj(name, components=[
        comp("Renderer", material="props"),
        comp("PropSet", kinds=[p[0] for p in props], positions=[vec(p[1]) for p in props],
             yaws=[num(p[2]) for p in props], sizes=[vec(p[3] or (1, 1, 1)) for p in props], shadows=shadows)],
        children=[obj("Shadows", id=shadows, components=[comp("Renderer", material="shadow")])])


def _jitter(k, salt):
    """0..1, the same each run."""
    return (math.sin(k * 12.9898 + salt * 78.233) * 43758.5453) % 1.0


def _clear_of(route, x, z, margin):
    for s in range(0, int(route.length) + 1, 4):
        (rx, rz), _ = route.at(s)
        if math.hypot(x - rx, z - rz) < route.width / 2 + margin:
            return False
    return True


def roadside(route, kinds, *, y=0.0, near=CLEAR + 3, far=CLEAR + 16, spacing=16, lamps=True):
    """Props either side of the road out to `far` from its edge, and lamp posts at its edge."""
    props = []
    half = route.width / 2
    for k, s in enumerate(range(10, int(route.length), spacing)):
        for side in (-1, 1):
            off = half + near + (far - near) * _jitter(k, side + 2)
            (x, z), yaw = route.at(s + spacing * 0.5 * _jitter(k, 7), side * off)
            if _clear_of(route, x, z, CLEAR):
                kind = kinds[int(_jitter(k, side + 5) * len(kinds)) % len(kinds)]
                props.append((kind, (x, y, z), 360 * _jitter(k, 9), None))
        if lamps and k % 4 == 0:
            side = 1 if k % 8 else -1
            (x, z), yaw = route.at(s, side * (half + 2))
            if _clear_of(route, x, z, 1.5):
                props.append(("lamp", (x, 0, z), yaw - 90 * side, None))
    return props


def level_scenery(route, ground):
    """The scenery of a truck level by its ground: fields with trees, rocks and lamps; pines on
    a valley floor below a ridge road; trees on the islands of a lake."""
    if ground == "cliff":
        return prop_set("Scenery", roadside(route, ["pine", "pine", "rock"], y=-45.5, near=25, far=70,
                                            spacing=24, lamps=False))
    if ground == "water":
        props = []
        for s in (0, route.length):
            (x, z), _ = route.at(s)
            for k in range(10):
                a = k * 36 + 15
                px, pz = x + 22 * math.cos(math.radians(a)), z + 22 * math.sin(math.radians(a))
                if _clear_of(route, px, pz, CLEAR):
                    props.append((["tree", "pine", "rock"][k % 3], (px, 0, pz), a, None))
        return prop_set("Scenery", props)
    return prop_set("Scenery", roadside(route, ["tree", "tree", "pine", "rock"]))


def buildings(name, blocks):
    """Buildings with windows in place of plain blocks: (x, z, size)."""
    return prop_set(name, [("block", (x, 0, z), 0, size) for x, z, size in blocks])


def start_post(route):
    """Where a truck level starts: two patrol cars pulled over beside the road and a line of
    cones along its edge."""
    half = route.width / 2
    props = []
    for k, s in enumerate((4, 11)):
        (x, z), yaw = route.at(s, half + 4)
        props.append(("patrol_car", (x, 0, z), yaw + 15, None))
    for k in range(5):
        (x, z), yaw = route.at(2 + 5 * k, -(half + 1.2))
        props.append(("cone", (x, 0, z), yaw, None))
    return prop_set("StartPost", [p for p in props if _clear_of(route, p[1][0], p[1][2], 0.5)])
