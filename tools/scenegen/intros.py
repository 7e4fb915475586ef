"""The intros of the truck levels: a camera move along the first straight of the level's road,
from high behind the start down to the road ahead, whose end starts the drive (a `Waypoints`
follower). Each intro lies inside the police environment, which START_game hides, so "Skip"
ends the move too."""
import math

from route import heading
from scenelib import comp, obj, vec

POINTS = 9  # along the move: a gentle curve, turning a little at each point
ARRIVAL = 1.0  # the follower's arrival radius

# Level: where the move starts and ends, each (distance along the road, height, offset to the
# right of the road), and how long it takes.
MOVES = {
    3: {"from": (-40, 30, -25), "to": (150, 5, 0), "seconds": 10},    # low over the causeway
    4: {"from": (-30, 22, 20), "to": (140, 6, 0), "seconds": 9},      # in from the harbour side
    5: {"from": (-20, 40, -30), "to": (140, 8, 0), "seconds": 10},    # down off the ridge
    6: {"from": (0, 12, 12), "to": (180, 5, 0), "seconds": 8},        # along the cones
    7: {"from": (-40, 26, 25), "to": (170, 6, 0), "seconds": 11},     # over the reservoir
    8: {"from": (-30, 45, -20), "to": (150, 7, 0), "seconds": 10},    # from above the pass
    9: {"from": (-10, 18, -15), "to": (200, 6, 0), "seconds": 9},     # between the works
    10: {"from": (-60, 50, 0), "to": (190, 6, 0), "seconds": 12},     # the long way in
}


def road_point(route, s, height, side):
    """A point `side` to the right of the road, `s` along it (before its start: straight back)."""
    (x, z), yaw = route.at(max(s, 0), side)
    if s < 0:
        hx, hz = heading(yaw)
        x, z = x + hx * s, z + hz * s
    return (x, height, z)


def smooth(t):
    return t * t * (3 - 2 * t)


def path(move, route):
    (s0, h0, o0), (s1, h1, o1) = move["from"], move["to"]
    out = []
    for k in range(POINTS):
        t = k / (POINTS - 1)
        # Down and in towards the road as it goes, levelling out at the end.
        e = smooth(t) * 0.5 + t * 0.5
        out.append(road_point(route, s0 + (s1 - s0) * t, h0 + (h1 - h0) * e, o0 + (o1 - o0) * e))
    return out


def facing(a, b):
    """Rotation (degrees) that looks from a to b, as the follower turns: pitch down positive."""
    dx, dy, dz = (b[i] - a[i] for i in range(3))
    return (round(math.degrees(math.atan2(-dy, math.hypot(dx, dz))), 2), round(math.degrees(math.atan2(dx, dz)), 2), 0)


def intro(n, route):
    """Child n - 1 of the controller's intros."""
    if n not in MOVES:
        return obj(f"Intro{n}", active=False)  # the dog levels open otherwise
    move = MOVES[n]
    points = path(move, route)
    length = sum(math.dist(a, b) for a, b in zip(points, points[1:]))
    ids = [f"intro{n}_p{k}" for k in range(len(points))]
    return obj(f"Intro{n}", active=False, children=[
        obj("Path", children=[obj(f"P{k}", id=i, pos=p) for k, (i, p) in enumerate(zip(ids, points))]),
        # Drawn over the yard's camera while the intro runs.
        obj("IntroCamera", id=f"intro{n}_cam", pos=vec(points[0]), rot=facing(points[0], points[1]), components=[
            comp("Camera", depth=1, far_plane=1500),
            comp("Waypoints", waypoints=ids, minDist=ARRIVAL, speed=round(length / move["seconds"], 3))]),
    ])
