"""Railings along the straights of a road where it crosses water or runs along a drop: a
causeway over the lake, a ridge road over the valley, the broken bridge of a closed road. Each
side is drawn as one mesh per road and held by a solid wall behind the drawn posts, a little
taller than the top rail, so a truck bumps and scrapes along it instead of going over the edge;
the curves keep their own solid rails. A drop that a level means the truck to reach is a gap in
them, marked (the closed road's barrier and sign)."""
from scenery import prop_set
from scenelib import obj
from world import box

SECTION = 20  # the longest railing drawn as one piece
OUTSET = 0.3  # the railing's line beyond the road's edge
# The wall that holds a truck: from the road's top to a little above the drawn top rail (1.16),
# its inner face on the posts' inner faces, thick enough that no substep jumps it.
WALL_HEIGHT = 1.5
WALL_DEPTH = 0.6
POST_HALF = 0.07


def railings(name, route, *, start=0.0, end=None, margin=2.0):
    """Both sides of every straight of `route` between `start` and `end` along it. The walls
    reach the straight's ends, to meet the curves' rails; the drawn railing stops `margin`
    short of them."""
    end = route.length if end is None else end
    props, walls = [], []
    for s0, length, _, _, turn, _ in route.parts:
        if turn:
            continue
        a, b = max(s0 + margin, start), min(s0 + length - margin, end)
        if b - a < 4:
            continue
        count = max(1, round((b - a) / SECTION))
        piece = (b - a) / count
        for k in range(count):
            for side in (-1, 1):
                (x, z), yaw = route.at(a + piece * (k + 0.5), side * (route.width / 2 + OUTSET))
                props.append(("railing", (x, 0, z), yaw, (1, 1, piece)))
        wa, wb = max(s0, start), min(s0 + length, end)
        inner = route.width / 2 + OUTSET - POST_HALF
        for side, label in ((-1, "L"), (1, "R")):
            (x, z), yaw = route.at((wa + wb) / 2, side * (inner + WALL_DEPTH / 2))
            walls.append(box(f"Wall{len(walls)}{label}", (WALL_DEPTH, WALL_HEIGHT, wb - wa),
                             (x, WALL_HEIGHT / 2, z), yaw=yaw, material=None))
    drawn = prop_set(name, props)
    if walls:
        drawn["children"].append(obj("Walls", children=walls))
    return drawn
