"""Levels 4 to 10, each a course and its features by distance along the road. A feature is
(s, kind) or (s, kind, options). `ground` is "water" (a causeway over a lake), "cliff" (a
road on a ridge above a valley) or "land"; `heli` is the distance of the helicopter show,
which the level is laid out around, so the hovering camera is close to it. Drift zones lie on
roads running along x: the zone's spin is about the world's z axis, which would roll a truck
heading along z onto its side."""

S, C = "straight", "curve"

LEVEL4 = {  # the harbour: causeway, toxic barrels, a skid pad and the suspect cornered at the pier
    "ground": "water", "width": 12,
    "course": [(S, 160), (C, 60, 70), (S, 220), (C, -90, 60), (S, 260), (C, 45, 80), (S, 200),
               (C, -60, 60), (S, 220), (C, 75, 60), (S, 200), (C, -90, 55), (S, 260)],
    "features": [
        (8, "start"), (60, "marker"), (110, "marker"), (200, "checkpoint"), (300, "barrels"),
        (400, "camChange"), (560, "checkpoint"), (600, "hill"), (720, "drift"), (790, "normal"),
        (900, "checkpoint"), (1000, "marker"), (1450, "checkpoint"), (1600, "marker"),
        (1860, "compCam"), (1500, "sign", {"offset": 16}),
        (350, "boat", {"offset": -70}), (950, "boat", {"offset": 80}),
    ],
}

LEVEL5 = {  # the canyon: a ridge road under the helicopter, a wall, a handover to the dog unit
    "ground": "cliff", "width": 12, "heli": 380,
    "course": [(S, 150), (C, -75, 60), (S, 200), (C, 90, 55), (S, 240), (C, -45, 70), (S, 180),
               (C, 120, 50), (S, 230), (C, -60, 60), (S, 220), (C, 75, 60), (S, 230)],
    "features": [
        (8, "start"), (120, "checkpoint"), (260, "marker"), (330, "arrow"), (380, "Heli"),
        (480, "checkpoint"), (560, "barrels", {"side": -1}), (600, "hill"), (850, "wall"),
        (950, "checkpoint"), (1130, "marker"), (1450, "checkpoint"), (1700, "marker"),
        (1880, "completeDog"),
        (100, "windmill", {"offset": -40}), (700, "windmill", {"offset": 45}),
        (1000, "windmill", {"offset": -50}),
    ],
}

LEVEL6 = {  # roadworks: cones, a closed road straight on, service traffic, a fan works
    "ground": "land", "width": 12,
    "course": [(S, 200), (C, 90, 60, False), (S, 250), (C, -90, 60), (S, 200), (C, -60, 70), (S, 250),
               (C, 90, 50), (S, 180), (C, -75, 60), (S, 240), (C, 60, 70), (S, 220)],
    "features": [
        (8, "start"), (60, "cones"), (200, "closed"), (330, "checkpoint"),
        (320, "traffic", {"to": 520}), (450, "camChange"), (680, "checkpoint"), (700, "hill"),
        (790, "marker"), (950, "checkpoint"), (1000, "fan", {"offset": 22}),
        (1080, "sign", {"offset": -14}), (1300, "marker"), (1560, "checkpoint"), (1600, "cones"),
        (1850, "marker"), (2010, "goal"),
    ],
}

LEVEL7 = {  # the reservoir: barrels on the dam road, a wall, the skid pad, the suspect at the end
    "ground": "water", "width": 12, "heli": 400,
    "course": [(S, 180), (C, -60, 70), (S, 240), (C, 90, 60), (S, 280), (C, 60, 80), (S, 200),
               (C, -90, 60), (S, 300), (C, 30, 80), (S, 200)],
    "features": [
        (8, "start"), (80, "marker"), (150, "checkpoint"), (300, "barrels"), (400, "Heli"),
        (540, "checkpoint"), (650, "wall"), (760, "drift"), (830, "normal"), (1000, "checkpoint"),
        (1100, "marker"), (1300, "hill"), (1450, "checkpoint"), (1660, "compCam"),
        (600, "boat", {"offset": 70}), (1200, "boat", {"offset": -80}),
    ],
}

LEVEL8 = {  # the mountain pass: an arrow at the fork, a closed road over the edge, the dog unit
    "ground": "cliff", "width": 12,
    "course": [(S, 160), (C, 75, 60), (S, 220), (C, -90, 50, False), (S, 260), (C, 60, 60), (S, 240),
               (C, -45, 80), (S, 220), (C, 60, 60), (S, 240), (C, -75, 55), (S, 220)],
    "features": [
        (8, "start"), (60, "marker"), (200, "checkpoint"), (300, "camChange"), (400, "checkpoint"),
        (440, "arrow"), (458.5, "closed"), (600, "checkpoint"), (650, "hill"),
        (900, "barrels"), (1000, "marker"), (1500, "checkpoint"), (1800, "marker"), (1945, "completeDog"),
        (560, "beacon", {"offset": 12}), (1200, "beacon", {"offset": -12}),
        (820, "windmill", {"offset": 50}),
    ],
}

LEVEL9 = {  # the industrial estate: cones, traffic, the helicopter, a wall and the skid pad
    "ground": "land", "width": 12, "heli": 420,
    "course": [(S, 220), (C, -90, 60), (S, 200), (C, -90, 70), (S, 260), (C, 90, 60), (S, 240),
               (C, 45, 80), (S, 300), (C, -60, 70), (S, 240)],
    "features": [
        (8, "start"), (80, "cones"), (200, "checkpoint"), (330, "traffic", {"to": 500, "side": 1}),
        (420, "Heli"), (600, "checkpoint"), (700, "wall"), (760, "hill"),
        (1000, "checkpoint"), (1060, "drift"), (1130, "normal"), (1150, "fan", {"offset": -22}),
        (1250, "sign", {"offset": 16}), (1300, "marker"), (1700, "checkpoint"), (1870, "goal"),
    ],
}

LEVEL10 = {  # the finale over the lake: everything the force has met, and the last arrest
    "ground": "water", "width": 12, "heli": 760,
    "course": [(S, 200), (C, 60, 70), (S, 260), (C, -90, 60, False), (S, 280), (C, -60, 70), (S, 240),
               (C, 90, 60), (S, 300), (C, 45, 80), (S, 280)],
    "features": [
        (8, "start"), (60, "marker"), (180, "checkpoint"), (320, "camChange"), (400, "barrels"),
        (500, "arrow"), (533, "closed"), (680, "checkpoint"), (660, "traffic", {"to": 880}),
        (760, "Heli"), (1020, "wall"), (1070, "drift"), (1140, "normal"), (1190, "checkpoint"),
        (1480, "hill"), (1600, "checkpoint"), (1700, "marker"), (1830, "compCam"),
        (1250, "boat", {"offset": 70}), (300, "windmill", {"offset": -60}),
    ],
}

MISSIONS = {4: LEVEL4, 5: LEVEL5, 6: LEVEL6, 7: LEVEL7, 8: LEVEL8, 9: LEVEL9, 10: LEVEL10}
