"""Level 1, the police yard: the station with its mast, rows of garages, patrol cars parked in
front of them, the fence round the yard and its gate, and by the level's road in the city the
precinct's cars drawn up."""
import scenery
from places.city import streets
from world import box

YARD_HALF = 79  # the fence stands just inside the yard's ground
GATE_WIDTH = 14
STATION = ((0, 40), (40, 12, 16))
# Rows of garage bays (yard coordinates, size, yaw: their doors face -z turned by it).
GARAGES = [((-35, 12), (28, 6, 12), 0), ((38, -20), (24, 5.5, 10), 90)]
# Parked in front of the station and the garages, clear of the dog's walk (yard coordinates, yaw).
YARD_CARS = [((14 + 4.5 * k, 26), 180) for k in range(4)] + [((-50, -6), 90), ((-50, -12), 90)] + \
            [((-44 + 5.5 * k, 0), 0) for k in range(3)] + [((27, -17 + 5 * k), 270) for k in range(2)]
YARD_CONES = [((-GATE_WIDTH / 2 + 2 + 2.5 * k, -73), 0) for k in range(5)] + \
             [((-20, -20 + 3 * k), 0) for k in range(3)] + [((30, 18 + 3 * k), 0) for k in range(3)]
MAST = (28, 52)
LAMPS = [((-70, 70), 135), ((70, 70), 225), ((70, -70), 315), ((-70, -70), 45), ((-24, 30), 90)]


def buildings(x, z):
    """The station, its garages, the fence round the yard with the gate on its south side, the
    patrol cars parked in front and cones: drawn as one mesh, each with a collider of its own."""
    props, solid = [], []
    (sx, sz), size = STATION
    props.append(("station", (x + sx, 0, z + sz), 0, size))
    solid.append(("Station", size, (sx, sz)))
    for k, ((gx, gz), gsize, yaw) in enumerate(GARAGES):
        props.append(("garage", (x + gx, 0, z + gz), yaw, gsize))
        solid.append((f"Garage{k}", gsize, (gx, gz), yaw))
    props.append(("mast", (x + MAST[0], 0, z + MAST[1]), 0, (1, 32, 1)))
    solid.append(("Mast", (3, 32, 3), MAST))
    props += [("lamp", (x + lx, 0, z + lz), yaw, None) for (lx, lz), yaw in LAMPS]
    h, section = YARD_HALF, 19.75
    for k in range(8):
        along = -h + section * (k + 0.5)
        props.append(("fence", (x - h, 0, z + along), 0, (1, 1, section)))
        props.append(("fence", (x + h, 0, z + along), 0, (1, 1, section)))
        props.append(("fence", (x + along, 0, z + h), 90, (1, 1, section)))
        if abs(along) > section:  # the middle two sections are the gate's
            props.append(("fence", (x + along, 0, z - h), 90, (1, 1, section)))
    # Either side of the gate, up to the whole sections.
    stub = section * 1 - GATE_WIDTH / 2
    for sign in (-1, 1):
        props.append(("fence", (x + sign * (GATE_WIDTH / 2 + stub / 2), 0, z - h), 90, (1, 1, stub)))
    props.append(("gate", (x, 0, z - h), 0, (GATE_WIDTH, 1, 1)))
    for name, (w, d), (cx, cz) in (("FenceW", (0.5, 2 * h), (-h, 0)), ("FenceE", (0.5, 2 * h), (h, 0)),
                                   ("FenceN", (2 * h, 0.5), (0, h)), ("FenceS", (2 * h, 0.5), (0, -h))):
        solid.append((name, (w, 2.4, d), (cx, cz)))
    for k, ((cx, cz), yaw) in enumerate(YARD_CARS):
        props.append(("patrol_car", (x + cx, 0, z + cz), yaw, None))
        solid.append((f"Car{k}", (1.8, 1.4, 4), (cx, cz), yaw))
    props += [("cone", (x + cx, 0, z + cz), yaw, None) for (cx, cz), yaw in YARD_CONES]
    return [scenery.prop_set("YardProps", props),
            *(box(name, size, (x + cx, size[1] / 2, z + cz), yaw=rest[0] if rest else 0, material=None)
              for name, size, (cx, cz), *rest in solid)]


def build(site):
    """The precinct by the start of the level's drive: patrol cars drawn up along the avenue
    and a garage row behind them."""
    half = site.width / 2
    for k, s in enumerate((20, 27, 34, 41, 48)):
        (x, z), yaw = site.beside(s, -(half + 4))
        site.add("patrol_car", (x, 0, z), yaw + 20, solid=(1.8, 1.4, 4), check=1)
    (x, z), yaw = site.beside(40, -(half + 22))
    site.add("garage", (x, 0, z), site.facing_road(yaw, -1), (30, 6, 12), solid=(30, 6, 12), check=(30, 12))
    streets(site)
