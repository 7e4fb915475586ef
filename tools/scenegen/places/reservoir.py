"""Level 7, the reservoir: the water held by a great arched dam ahead of the start, white water
down its spillway, its ends against rock and the green hills round the shores."""
from places.causeway import shore
from places.common import WATER, facing, jitter, local

DAM = (260, 58)  # wide, high


def build(site):
    start = site.beside(0, 0)[0]
    w, h = DAM
    spot = site.spot_ahead(0, (340, 390, 440, 500, 560), (0, -80, 80, -160, 160), (w + 40, 60),
                           lambda x, z: facing((x, z), start))
    if spot:
        x, z, yaw = spot
        site.add("dam", (x, WATER - 1, z), yaw, (w, h, 1))
        # Nothing of the shores between the start and the dam, so it shows from the road.
        for k in range(1, 11):
            t = k / 10
            site.keep.append((start[0] + (x - start[0]) * t, start[1] + (z - start[1]) * t, 50 + 90 * t))
        # The rock the dam is built against, and the hills behind it.
        for side in (-1, 1):
            rx, rz = local((x, z), yaw, side * (w / 2 + 28), -25)
            site.add("granite", (rx, WATER - 1, rz), yaw + side * 30, (70, h + 20, 70))
            # Behind the wall, however far their round sides reach.
            hx, hz = local((x, z), yaw, side * (w / 2 + 60), 150)
            site.add("hill", (hx, WATER - 1, hz), 0, (220, h + 40, 1))
        bx, bz = local((x, z), yaw, 0, 280)
        site.add("hill", (bx, WATER - 1, bz), 0, (400, h + 25, 1))
    for k, s in enumerate(range(80, int(site.route.length), 120)):
        for side in (-1, 1):
            (px, pz), _ = site.beside(s, side * (160 + 60 * jitter(k, side)))
            site.add("hill", (px, WATER - 1, pz), 0, (140 + 80 * jitter(k, side + 2), 25 + 25 * jitter(k, side + 4), 1),
                     check=75)
    for k, s in enumerate(range(60, int(site.route.length), 140)):
        (x, z), yaw = site.beside(s, (1 if k % 2 else -1) * (50 + 60 * jitter(k, 9)))
        site.add("sailboat", (x, WATER, z), yaw + 120 * jitter(k, 10), check=6)
    shore(site, distance=450)
