"""The truck's drives of levels 1 and 2 through the city (x about 600): round the blocks on
the avenues and the outer streets, clear of the buildings and, in level 2, of the dog's walk
to the truck, which starts where the walk ends."""
from missions import C, S

CITY_X = 600

# Level 1: up the middle avenue, across the north end, down the east street, back along the south.
LEVEL1 = {
    "start": (CITY_X, -120), "yaw": 0, "width": 12, "water": False,
    "course": [(S, 300), (C, 90, 40), (S, 100), (C, 90, 30), (S, 330), (C, 90, 30), (S, 280)],
    "features": [
        (8, "start"), (120, "marker"), (250, "checkpoint"), (520, "checkpoint"), (680, "marker"),
        (800, "checkpoint"), (1000, "checkpoint"), (1150, "goal"),
    ],
}

# Level 2: from the truck's corner south, along the south edge, up the far east street and
# back across the north end.
LEVEL2 = {
    "start": (CITY_X + 40, -120), "yaw": 180, "width": 12, "water": False,
    "course": [(S, 40), (C, -90, 30), (S, 100), (C, -90, 20), (S, 360), (C, -90, 30), (S, 120)],
    "features": [
        (8, "start"), (160, "checkpoint"), (300, "marker"), (420, "checkpoint"), (620, "checkpoint"), (730, "goal"),
    ],
}

CITY_DRIVES = {1: LEVEL1, 2: LEVEL2}
