"""Level 2, the city streets: blocks of several heights either side of the avenues, zebra
crossings with their signals where the streets meet, street lamps and parked cars along the
kerbs. The city's blocks serve the drives of levels 1 and 2; the crossings, signals and lamps
follow each level's own road."""
import scenery
from places.common import jitter
from scenelib import obj
from world import box, far_ground, ground

CITY_X = 600
COLUMNS = (-90, -60, 90, 130)  # the blocks' rows, east of and west of the avenues
ROWS = range(-120, 200, 45)
# North of the rows, where level 2's walk starts and its opening's camera looks.
NORTH = [(-90, 262), (-55, 262), (-20, 262), (15, 268), (50, 262), (90, 262), (130, 262)]
BLOCK = (22, 30)


def blocks():
    """(name, x, z, size): each block of the grid split in two buildings of their own heights,
    one of them at times a tower."""
    out = []
    for i, bx in enumerate(COLUMNS):
        for j, bz in enumerate(ROWS):
            for half, dz in enumerate((-BLOCK[1] / 4, BLOCK[1] / 4)):
                k = i * 31 + j * 7 + half
                tall = jitter(k, 1)
                h = 9 + 18 * tall + (22 if jitter(k, 2) > 0.8 else 0)
                w = BLOCK[0] - 4 * jitter(k, 3)
                out.append((f"Block{i}_{j}_{half}", CITY_X + bx, bz + dz, (round(w, 1), round(h, 1), BLOCK[1] / 2 - 0.6)))
    for k, (bx, bz) in enumerate(NORTH):
        h = 12 + 30 * jitter(k, 9)
        out.append((f"North{k}", CITY_X + bx, bz, (24, round(h, 1), 24)))
    return out


def city():
    """The city of the dog levels: a ground and its blocks; each block is its collider, the
    buildings with their windows are drawn as one mesh."""
    built = blocks()
    return obj("City", id="city", children=[
        ground("Streets", (440, 620), -0.05, "concrete", centre=(CITY_X, 70)),
        far_ground("Countryside", -0.3, "fields", centre=(CITY_X, 40)),
        scenery.buildings("Buildings", [(x, z, size) for _, x, z, size in built]),
        *(box(name, size, (x, size[1] / 2, z), material=None) for name, x, z, size in built)])


def crossing(site, s):
    """Zebra stripes across the road with a signal on each side facing the traffic."""
    half = site.width / 2
    (x, z), yaw = site.beside(s, 0)
    site.add("crossing", (x, 0, z), yaw + 90, (site.width, 1, 1))
    for side in (-1, 1):
        (px, pz), _ = site.beside(s - 3 * side, side * (half + 1))
        site.add("signal", (px, 0, pz), yaw if side > 0 else yaw + 180)


def streets(site):
    """The furniture of a drive through the city along its road."""
    route, half = site.route, site.width / 2
    for s0, length, _, _, turn, _ in route.parts:
        if turn:
            continue
        if length > 60:
            crossing(site, s0 + length - 14)
        if length > 200:
            crossing(site, s0 + length / 2)
    for k, s in enumerate(range(12, int(route.length), 24)):
        side = 1 if k % 2 else -1
        (x, z), yaw = site.beside(s, side * (half + 1.5))
        if site.clear(x, z, 0.2, margin=1):
            site.add("lamp", (x, 0, z), yaw - 90 * side)
    for k, s in enumerate(range(30, int(route.length), 17)):
        side = 1 if jitter(k, 3) > 0.5 else -1
        if jitter(k, 5) < 0.4:
            continue
        (x, z), yaw = site.beside(s, side * (half + 3.2))
        if site.clear(x, z, 1, margin=1.5):
            site.add("car", (x, 0, z), yaw + (180 if side < 0 else 0))


def build(site):
    streets(site)
