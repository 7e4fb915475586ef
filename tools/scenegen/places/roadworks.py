"""Level 6, the roadworks: a half-built overpass over the road, barriers and cones along its
edges, diggers at work beside it with their heaps, and the site's cabins, on dug-up ground."""
from places.common import jitter

GROUNDS = {"near": "dirt"}
OVERPASS_AT = 140  # along the first straight, where the intro flies in under it
DECK_HEIGHT = 10
WORKS = ((20, 190), (540, 700), (1180, 1420), (1640, 1820))  # stretches of road under works
CAMPS = (110, 470, 880, 1330, 1750)


def overpass(site):
    """Piers either side of the road and deck between them, stopping short of the road on both
    sides: the gap over it still to be built."""
    s = OVERPASS_AT
    _, yaw = site.beside(s, 0)
    for off in (-62, -41, -20, 20, 41, 62, 83):
        (x, z), _ = site.beside(s, off)
        site.add("pillar", (x, 0, z), yaw - 90, (11, DECK_HEIGHT, 1), solid=(2, DECK_HEIGHT, 2))
    for start, end in ((-66, -20), (83, 20)):
        (x, z), _ = site.beside(s, (start + end) / 2)
        site.add("deck", (x, DECK_HEIGHT, z), yaw + (90 if end > start else -90), (10, 1.4, abs(end - start)))


def edges(site):
    """Barriers a little off both edges along the works, solid along the straights (a curve's
    own rails hold the truck there), and cones at the edges."""
    half = site.width / 2
    for a, b in WORKS:
        for side in (-1, 1):
            run = []
            for s in range(a, b, 4):
                (x, z), yaw = site.beside(s, side * (half + 3))
                if site.clear(x, z, 0.3, margin=2) and straight(site.route, s):
                    site.add("barrier", (x, 0, z), yaw, (1, 1, 4))
                    run.append(s)
                    continue
                solid_run(site, run, side * (half + 3))
                run = []
            solid_run(site, run, side * (half + 3))
        for s in range(a + 2, b, 8):
            for side in (-1, 1):
                (x, z), yaw = site.beside(s, side * (half + 1.2))
                if site.clear(x, z, 0.3, margin=0.5):
                    site.add("cone", (x, 0, z), yaw)


def straight(route, s, reach=2):
    """Whether the road runs straight from s - reach to s + reach."""
    return any(turn == 0 and s0 <= s - reach and s + reach <= s0 + length for s0, length, _, _, turn, _ in route.parts)


def solid_run(site, run, offset):
    """One collider along a run of barriers, the barriers being 4 long and centred on theirs."""
    if not run:
        return
    a, b = run[0] - 2, run[-1] + 2
    (x, z), yaw = site.beside((a + b) / 2, offset)
    site.solids.append(((0.6, 1.1, b - a), (x, 0.55, z), yaw))


def camp(site, s, k):
    """A digger at work with its heap, and a cabin or two, off one side of the road."""
    side = 1 if k % 2 else -1
    (x, z), yaw = site.beside(s, side * (24 + 8 * jitter(k, 1)))
    site.add("digger", (x, 0, z), yaw + 90 * side + 40 * (jitter(k, 2) - 0.5), solid=(3.4, 3.5, 5), check=5)
    (px, pz), _ = site.beside(s - 9, side * (28 + 6 * jitter(k, 3)))
    site.add("pile", (px, 0, pz), 360 * jitter(k, 4), (5 + 3 * jitter(k, 5), 2.5 + 2 * jitter(k, 6), 1), check=6)
    for c in range(2):
        (hx, hz), hyaw = site.beside(s + 12 + 7 * c, side * 36)
        site.add("hut", (hx, 0, hz), site.facing_road(hyaw, side), solid=(6, 2.8, 2.5), check=4)
    (dx, dz), dyaw = site.beside(s + 30, -side * (26 + 10 * jitter(k, 7)))
    site.add("digger", (dx, 0, dz), dyaw - 90 * side, solid=(3.4, 3.5, 5), check=5)
    (px, pz), _ = site.beside(s + 38, -side * 30)
    site.add("pile", (px, 0, pz), 0, (6, 3, 1), check=7)


def build(site):
    overpass(site)
    edges(site)
    for k, s in enumerate(CAMPS):
        camp(site, s, k)
