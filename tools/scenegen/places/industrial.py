"""Level 9, the industrial estate: sheds along the road with lorries backed up to their docks
on concrete loading yards, tank farms with their pipe racks, and tall chimneys behind."""
from places.common import jitter, local

GROUNDS = {"near": "yard_concrete"}
ROADSIDE = False  # the place stands there instead of trees


def shed(site, s, side, k):
    """A shed facing the road across its loading yard, with lorries at its doors."""
    w, h, d = 44 + 16 * jitter(k, 1), 9 + 5 * jitter(k, 2), 28
    off = side * (site.width / 2 + 26 + d / 2)
    (x, z), yaw = site.beside(s, off)
    turn = site.facing_road(yaw, off)
    if not site.add("shed", (x, 0, z), turn, (w, h, d), solid=(w, h, d), check=(w + 4, d + 24)):
        return False
    lx, lz = local((x, z), turn, 0, -d / 2 - 9)
    site.add("slab", (lx, 0, lz), turn, (w + 6, 1, 18))
    doors = max(1, int(w // 12))
    for door in range(doors):
        if jitter(k * 5 + door, 3) < 0.35:
            continue
        px, pz = local((x, z), turn, -w / 2 + w * (door + 0.5) / doors, -d / 2 - 10.1)
        site.add("lorry", (px, 0, pz), turn, solid=(2.6, 4, 16))
    return True


def tank_farm(site, s, side, k):
    off = side * (site.width / 2 + 45)
    (x, z), yaw = site.beside(s, off)
    turn = site.facing_road(yaw, off)
    if not site.fits(x, z, turn, 50, 34):
        return False
    for t, (lx, lz) in enumerate(((-16, -6), (0, -6), (16, -6), (-8, 10), (8, 10))):
        r, h = 6 + 2 * jitter(k * 7 + t, 1), 10 + 8 * jitter(k * 7 + t, 2)
        tx, tz = local((x, z), turn, lx, lz)
        site.add("tank", (tx, 0, tz), 0, (r, h, 1), solid=(r * 1.6, h, r * 1.6))
    px, pz = local((x, z), turn, 0, 2)
    site.add("pipes", (px, 0, pz), turn + 90, (1, 1, 46))
    return True


def build(site):
    length = int(site.route.length)
    k = 0
    for s in range(40, length - 40, 75):
        for side in (-1, 1):
            k += 1
            if not shed(site, s, side, k):
                tank_farm(site, s, side, k)
    for c, s in enumerate(range(90, length, 260)):
        for side in (-1, 1):
            (x, z), _ = site.beside(s, side * (115 + 30 * jitter(c, side)))
            h = 38 + 22 * jitter(c, side + 2)
            site.add("chimney", (x, 0, z), 0, (1, h, 1), solid=(5, h, 5), check=4)
    for k, s in enumerate(range(20, length, 32)):
        side = 1 if k % 2 else -1
        (x, z), yaw = site.beside(s, side * (site.width / 2 + 2))
        if site.clear(x, z, 0.2, margin=1):
            site.add("lamp", (x, 0, z), yaw - 90 * side)
