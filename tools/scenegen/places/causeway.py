"""Level 3, the lake causeway: the long road over the water, a lighthouse on its rock off the
causeway, sailing boats about the lake, buoys marking the channel and the far shore's hills."""
from places.common import WATER, jitter


# The first straight ahead of the start where the road bends right: in the intro's view on any
# screen.
LIGHTHOUSES = ((260, -60), (1200, -90))


def lake(site, *, boats_every=110, lighthouses=LIGHTHOUSES):
    """What every lake level shares: lighthouses on their rocks, boats at sail, channel buoys and
    the hills of the far shore."""
    length = int(site.route.length)
    for s, off in lighthouses:
        (x, z), yaw = site.beside(s, off)
        site.add("lighthouse", (x, WATER, z), yaw, check=9)
    for s in range(60, length, boats_every):
        for side in (-1, 1):
            (x, z), yaw = site.beside(s + 40 * jitter(s, side), side * (35 + 170 * jitter(s, side + 3)))
            site.add("sailboat", (x, WATER, z), yaw + 80 * (jitter(s, side + 7) - 0.5), check=6)
    for k, s in enumerate(range(45, length, 85)):
        (x, z), _ = site.beside(s, (1 if k % 2 else -1) * 18)
        site.add("buoy", (x, WATER, z), 0, check=1)
    shore(site)


def shore(site, distance=380, every=230):
    """Low green hills far out on both sides: the lake's other shore."""
    for k, s in enumerate(range(0, int(site.route.length), every)):
        for side in (-1, 1):
            d = distance + 120 * jitter(k, side + 11)
            (x, z), _ = site.beside(s, side * d)
            size = (180 + 120 * jitter(k, side + 13), 25 + 30 * jitter(k, side + 17), 1)
            site.add("hill", (x, WATER - 1, z), 360 * jitter(k, 19), size, check=size[0] * 0.45)


def build(site):
    lake(site)
