"""The police yard the menus look out on: the showroom's turntable stands on the yard's
concrete in front of the station, with its garages, mast, parked patrol cars, lamps, the fence
and the trees beyond it. All the buildings and props are drawn as one mesh, and nothing collides."""
import scenery
from scenelib import comp, obj
from world import far_ground, ground

MATERIALS = {
    "yard": {"color": [0.5, 0.51, 0.54], "ground": "concrete"},
    "fields": {"color": [0.5, 0.66, 0.42], "ground": "grass"},
    "props": {"color": [1, 1, 1]},
}

STATION_Z = 52  # the station's middle; the showroom stands at the origin, the camera looks up +z
FENCE_Z = 72
FENCE_X = 48

# Dusk over the yard: the sun low behind the camera's left shoulder, so the station's face
# still catches it under a deep blue sky with an orange rim.
SKY = {"zenith": [0.16, 0.2, 0.42, 1], "horizon": [0.94, 0.62, 0.44, 1], "sun": [1, 0.66, 0.4, 1],
       "ground_bounce": [0.3, 0.24, 0.26, 1], "sun_elevation": 9, "sun_azimuth": 210, "haze_start": 90,
       "haze_end": 500}


def props():
    """(kind, position, yaw, size) of everything standing in the yard, as seen past the
    turntable: the station facing it, a row of garages either side and the radio mast, the
    cars parked before the station, lamps along the yard's edges, cones by the turntable, the
    fence and the trees."""
    out = [("station", (0, 0, STATION_Z), 0, (34, 9, 14)),
           ("garage", (-33, 0, STATION_Z - 8), 10, (22, 6, 12)),
           ("garage", (34, 0, STATION_Z - 6), -10, (20, 5.5, 10)),
           ("mast", (30, 0, STATION_Z + 16), 0, (1, 32, 1))]
    out += [("patrol_car", (x, 0, STATION_Z - 15), 180 + 8 * k, None)
            for k, x in enumerate((-22, -17, 14, 19, 24))]
    out += [("patrol_car", (-26, 0, 14), 120, None), ("car", (27, 0, 20), 250, None)]
    for side in (-1, 1):
        out += [("lamp", (side * 16, 0, z), 180 + side * 20, None) for z in (16, 34)]
        out.append(("fence", (side * FENCE_X, 0, 30), 0, (1, 1, 2 * (FENCE_Z - 30))))
    out += [("fence", (x, 0, FENCE_Z), 90, (1, 1, 2 * FENCE_X / 4)) for x in (-36, -12, 12, 36)]
    out += [("cone", (x, 0, z), 0, None) for x, z in ((-8, 3), (-9, 6), (8.5, 4), (10, 7))]
    trees = ["tree", "pine", "tree", "tree", "pine"]
    out += [(trees[k % len(trees)], (-70 + 11 * k, 0, FENCE_Z + 8 + 5 * (k % 3)), 37 * k % 360, None) for k in range(13)]
    return out


def yard():
    return [ground("Yard", (2 * FENCE_X + 20, 140), -0.02, "yard", centre=(0, 30), solid=False),
            far_ground("Fields", -0.3, "fields"),
            scenery.prop_set("Yard", props()),
            obj("Sky", components=[comp("SkySetting", **SKY)])]
