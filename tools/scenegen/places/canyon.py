"""Level 5, the canyon: the ridge road between walls of layered red rock rising from the canyon
floor, natural arches and boulders below, the ridge itself banded sandstone."""
from places.common import VALLEY, jitter

GROUNDS = {"valley": "canyon_floor", "rock": "sandstone"}
ROADSIDE = False  # the place stands there instead of trees


def walls(site, kind, *, near=55, spread=40, every=85, top=(8, 40)):
    """Long walls of rock either side of the road, standing on the valley floor and rising
    above the road."""
    for k, s in enumerate(range(0, int(site.route.length), every)):
        for side in (-1, 1):
            j = jitter(k, side + 3)
            off = side * (near + spread * j)
            (x, z), yaw = site.beside(s, off)
            w, d = 60 + 40 * jitter(k, side + 5), 18 + 14 * jitter(k, side + 7)
            h = -VALLEY + top[0] + (top[1] - top[0]) * jitter(k, side + 9)
            site.add(kind, (x, VALLEY, z), yaw - 90 + 20 * (j - 0.5), (w, h, d), check=(w, d))


def build(site):
    walls(site, "sandstone")
    for k, (s, off) in enumerate(((230, 42), (760, -48), (1320, 46), (1750, -44))):
        (x, z), yaw = site.beside(s, off)
        site.add("arch", (x, VALLEY, z), yaw + 25 * (jitter(k, 1) - 0.5), (44, -VALLEY + 12, 10), check=(44, 10))
    for k, s in enumerate(range(20, int(site.route.length), 35)):
        for side in (-1, 1):
            (x, z), yaw = site.beside(s, side * (22 + 50 * jitter(k, side + 21)))
            size = (1, 2 + 5 * jitter(k, side + 23), 1)
            site.add("boulder", (x, VALLEY, z), 360 * jitter(k, side + 25), size, check=4)
    # Boulders on the mesas the road starts and ends on.
    for s, sides in ((24, (-1, 1)), (site.route.length - 16, (-1, 1))):
        for side in sides:
            (x, z), yaw = site.beside(s, side * 17)
            site.add("boulder", (x, -0.3, z), yaw * side, (1, 2.2, 1), check=1)
