"""Level 8, the mountain pass: the ridge road of grey rock among snow-capped peaks, pines below
on the valley floor, and the road's end running into a tunnel through the mountain."""
from places.canyon import walls
from places.common import VALLEY, jitter

GROUNDS = {"valley": "valley_grass", "rock": "granite"}


def build(site):
    length = int(site.route.length)
    for k, s in enumerate(range(0, length + 200, 170)):
        for side in (-1, 1):
            radius = 130 + 90 * jitter(k, side + 1)
            off = side * (radius * 0.9 + 120 + 160 * jitter(k, side + 3))
            (x, z), yaw = site.beside(min(s, length), off)
            size = (radius, 150 + 150 * jitter(k, side + 5), 1)
            site.add("peak", (x, VALLEY, z), 360 * jitter(k, 7), size, check=radius * 0.95)
    walls(site, "granite", near=70, spread=30, every=150, top=(-10, 15))
    for k, s in enumerate(range(10, length, 14)):
        for side in (-1, 1):
            (x, z), _ = site.beside(s, side * (20 + 110 * jitter(k, side + 9)))
            site.add("snow_pine", (x, VALLEY, z), 360 * jitter(k, side + 13), check=2)
    # The tunnel the road runs into past its end, its face solid.
    (x, z), yaw = site.beside(site.route.length + 3, 0)
    site.add("tunnel", (x, 0, z), yaw, (16, 9, 1))
    (fx, fz), _ = site.beside(site.route.length + 19, 0)
    site.solids.append(((64, 29, 30), (fx, 14.5, fz), yaw))
