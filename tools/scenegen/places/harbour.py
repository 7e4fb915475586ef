"""Level 4, the harbour: quays along the causeway with container cranes, stacks of containers
and ships moored at them, timber piers across the water and the harbour's lighthouse."""
from places.causeway import shore
from places.common import WATER, jitter, local

QUAY = (150, 50)  # along the road, across it
QUAY_TOP = WATER + 1.6
BASINS = (130, 300, 620, 1200, 1700)  # distances along the road where a quay is tried; the second is
# straight ahead of the start past the first bend, in view on a tall screen too


def quay(site, s, k):
    """A quay parallel to the road, its edge (front) towards it, on whichever side is free."""
    w, d = QUAY
    for off in (95, -95, 125, -125, 160, -160):
        (x, z), yaw = site.beside(s, off)
        turn = site.facing_road(yaw, off)
        if site.add("quay", (x, QUAY_TOP, z), turn, (w, 6, d), check=(w, d)):
            fit_out(site, (x, z), turn, k)
            site.keep.append((x, z, w / 2 + 10))  # no other quay over this one
            return True
    return False


def fit_out(site, origin, yaw, k):
    w, d = QUAY

    def at(lx, lz):
        return local(origin, yaw, lx, lz)

    for lx in (-45, 5, 50):
        x, z = at(lx, -d / 2 + 11)
        site.add("crane", (x, QUAY_TOP, z), yaw)
    # Stacks of containers behind the cranes, in blocks with lanes between them.
    for block, bx in enumerate((-50, -5, 40)):
        for col in range(8):
            for row in range(2):
                tiers = 1 + int(jitter(k * 97 + block * 31 + col * 7 + row, 5) * 4)
                x, z = at(bx + col * 2.7, 2 + row * 13)
                for t in range(tiers):
                    site.add("container", (x, QUAY_TOP + 2.6 * t, z), yaw)
    # A ship moored along the edge.
    length = 80 + 30 * jitter(k, 3)
    x, z = at(-10 + 30 * (jitter(k, 4) - 0.5), -d / 2 - 10)
    site.add("ship", (x, WATER, z), yaw + 90, (1, 1, length))


def piers(site, s, side):
    """Timber piers reaching out from beside the road, boats tied up along them."""
    for k in range(3):
        (x, z), yaw = site.beside(s + 30 * k, side * 45)
        if site.add("pier", (x, WATER + 1.2, z), yaw + 90, (4, 1, 50), check=(4, 50)):
            bx, bz = site.beside(s + 30 * k + 6, side * 50)[0]
            site.add("sailboat", (bx, WATER, bz), yaw + 90, check=2)


def build(site):
    placed = [s for k, s in enumerate(BASINS) if quay(site, s, k)]
    for s in BASINS:
        piers(site, s + 60, 1 if s not in placed else -1)
    (x, z), yaw = site.beside(300, -70)
    site.add("lighthouse", (x, WATER, z), yaw, check=9)
    for k, s in enumerate(range(100, int(site.route.length), 160)):
        (x, z), _ = site.beside(s, (1 if k % 2 else -1) * 20)
        site.add("buoy", (x, WATER, z), 0, check=1)
    shore(site, distance=420)
