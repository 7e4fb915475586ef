"""Railings along the straights of a road where it crosses water or runs along a drop: a
causeway over the lake, a ridge road over the valley, the broken bridge of a closed road. They
are drawn only (one mesh per road): the curves keep their solid low rails, and a truck or a
barrel still goes over the edge where it always did."""
from scenery import prop_set

SECTION = 20  # the longest railing drawn as one piece


def railings(name, route, *, start=0.0, end=None, margin=2.0):
    """Both sides of every straight of `route` between `start` and `end` along it."""
    end = route.length if end is None else end
    props = []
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
                (x, z), yaw = route.at(a + piece * (k + 0.5), side * (route.width / 2 + 0.3))
                props.append(("railing", (x, 0, z), yaw, (1, 1, piece)))
    return prop_set(name, props)
