"""Level 10, the lake finale: the causeway at dusk, its first stretch a bridge hung from two
towers, lamps along the railings lit, boats and a lighthouse on the darkening lake."""
from places.causeway import lake
from places.common import WATER

# Dusk: the sun low ahead and to the right of the start, the sky deep blue over an orange horizon.
SKY = {"zenith": [0.14, 0.17, 0.38, 1], "horizon": [0.96, 0.6, 0.4, 1], "sun": [1, 0.6, 0.32, 1],
       "ground_bounce": [0.3, 0.22, 0.24, 1], "sun_elevation": 6, "sun_azimuth": 50, "haze_start": 120,
       "haze_end": 800}
TOWERS = (85, 150)  # along the first straight
TOWER_HEIGHT = 42
LEG_GAP = 18


def build(site):
    half = site.width / 2
    for s in TOWERS:
        (x, z), yaw = site.beside(s, 0)
        site.add("bridge_tower", (x, 0, z), yaw, (LEG_GAP, TOWER_HEIGHT, 1))
        for side in (-1, 1):
            (px, pz), _ = site.beside(s, side * (LEG_GAP / 2 + 1.2))
            site.add("caisson", (px, WATER - 4, pz), yaw, (6, 4 + 1.5, 6))
    for k, s in enumerate(range(40, int(site.route.length) - 30, 36)):
        side = 1 if k % 2 else -1
        (x, z), yaw = site.beside(s, side * (half + 0.5))
        site.add("lamp", (x, 0, z), yaw - 90 * side)
    lake(site, boats_every=170, lighthouses=((420, -80),))
