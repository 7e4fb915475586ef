"""The ten levels: levels 1 and 2 are short city roads after the dog openings, levels 3 to 10
the truck missions. Each level is a course (a turtle path) and a table of features placed by
their distance along it."""
import bridges
import briefings
import places
import props
import scenery as scenery_props
import sound
from citydrive import CITY_DRIVES
from missions import MISSIONS
from route import Route
from scenelib import comp, num, obj, vec
from world import (box, brick_wall, checkpoint, drift_zone, far_ground, goal, ground, marker, marker_point,
                   ramp, road_volume, trigger, zone)

CITY_X = 600  # levels 1 and 2 open in the city; the others have their own ground at the origin
HELI_SPOT = (140, 30, 760)  # where the rig waits; the missions' shows are laid out around it
HELI_SIDE = 70  # how far to the left of the road the rig hovers at a show
FAIR_SPEED = 20  # units a second over a whole drive, curves and shows included
SPARE = 20  # seconds left on the clock after a fair drive
ISLAND = 30  # half the side of the islands a lake road starts and ends on
MESA = 25  # half the side of the rocks a ridge road starts and ends on

# Level 3: out along the causeway over the lake, through the shows, the wall and the skid pad.
LEVEL3 = {
    "start": (0, -40), "yaw": 0, "width": 12, "water": True,
    "course": [("straight", 190), ("curve", 90, 60), ("straight", 200), ("curve", -90, 50),
               ("straight", 180), ("curve", -60, 70), ("straight", 150), ("curve", 120, 60),
               ("straight", 200), ("curve", 30, 80), ("straight", 160), ("curve", -90, 60),
               ("straight", 120)],
    "features": [
        (8, "start"),
        (70, "marker"), (130, "marker"),
        (320, "checkpoint"),
        (545, "camChange"),
        (640, "checkpoint"),
        (800, "Heli"),
        (900, "checkpoint"),
        (1110, "wall"),
        (1200, "checkpoint"),
        (1365, "drift"), (1430, "normal"),
        (1480, "checkpoint"),
        (1560, "marker"), (1620, "marker"),
        (1700, "goal"),
    ],
}

# The short levels: (course, where the road starts).
SHORT_COURSES = {
    4: ([("straight", 100), ("curve", 60, 50), ("straight", 80)], (0, -40)),
    5: ([("straight", 100), ("curve", -60, 50), ("straight", 80)], (0, -40)),
    6: ([("straight", 80), ("curve", 90, 40), ("straight", 80)], (0, -40)),
    7: ([("straight", 80), ("curve", -90, 40), ("straight", 80)], (0, -40)),
    8: ([("straight", 120), ("curve", 30, 80), ("straight", 100)], (0, -40)),
    9: ([("straight", 120), ("curve", -30, 80), ("straight", 100)], (0, -40)),
    10: ([("straight", 90), ("curve", 45, 50), ("curve", -45, 50), ("straight", 90)], (0, -40)),
}


def short_level(course, start):
    return {"start": start, "yaw": 0, "width": 12, "water": False, "course": course,
            "features": [(8, "start"), ("mid", "checkpoint"), ("end", "goal")]}


def level_table(n):
    if n == 3:
        return LEVEL3
    if n in MISSIONS:
        return mission_table(MISSIONS[n])
    if n in CITY_DRIVES:
        return CITY_DRIVES[n]
    return short_level(*SHORT_COURSES[n])


def mission_table(m):
    """A mission laid out so its helicopter show passes the rig, or from the origin."""
    table = {"start": (0, -40), "yaw": 0, "width": m["width"], "water": m["ground"] == "water",
             "ground": m["ground"], "course": m["course"],
             "features": [f if len(f) == 3 else (*f, {}) for f in m["features"]]}
    if "heli" in m:
        (x, z), _ = build_route({**table, "start": (0, 0)}).at(m["heli"], -HELI_SIDE)
        table["start"] = (HELI_SPOT[0] - x, HELI_SPOT[2] - z)
    return table


def goal_distance(table):
    return next(s for s, kind, *_ in table["features"] if kind in ("goal", "compCam", "completeDog"))


def countdown(n):
    """Seconds on the clock for a mission: a fair drive to its goal with some to spare; 0 keeps
    the scene's own value."""
    if n not in MISSIONS and n not in CITY_DRIVES:
        return 0
    return 5 * round((goal_distance(level_table(n)) / FAIR_SPEED + SPARE) / 5)


def build_route(table):
    r = Route(table["start"], table["yaw"], table["width"])
    for step in table["course"]:
        getattr(r, step[0])(*step[1:])
    return r


def level(n, kutta=None):
    """Child n - 1 of Levels, its start marker (child n - 1 of positions) and its final
    destination (colScrpt.final_dest entry n - 1)."""
    table = level_table(n)
    route = build_route(table)
    w = table["width"]
    count = {}
    parts, start = [], None
    # The final destination: empty unless a final approach fills it.
    final = obj("FinalDestination", id=f"final_dest{n}", active=False)

    def label(kind):
        count[kind] = count.get(kind, 0) + 1
        return f"{kind[0].upper()}{kind[1:]}{count[kind]}"

    features = sorted(((({"mid": route.length / 2, "end": route.length - 12}.get(f[0], f[0])), *f[1:])
                       for f in table["features"]), key=lambda f: f[0])
    checkpoint_at = [s for s, kind, *_ in features if kind == "checkpoint"]
    for s, kind, *opts in features:
        place = route.at(s)
        opt = opts[0] if opts else {}
        if kind == "start":
            start = marker_point(f"Level{n}Start", place, id=f"start{n}")
        elif kind == "checkpoint":
            name = label(kind)
            parts.append(checkpoint(name, place, w, id=f"l{n}_{name.lower()}"))
        elif kind == "goal":
            parts.append(goal("Goal", place, w, id=f"l{n}_goal"))
        elif kind == "marker":
            parts.append(marker(label(kind), place, w, before="marker_off", after="marker_on"))
        elif kind in ("camChange", "Heli"):
            parts.append(road_volume(f"{kind}Show", kind, place, w, id=f"l{n}_{kind.lower()}"))
        elif kind == "wall":
            parts.append(brick_wall("BrickWall", place, w, id=f"l{n}_wall"))
        elif kind == "drift":
            parts.append(drift_zone("DriftZone", route.at(s), w))
        elif kind == "normal":
            parts.append(zone("NormalZone", "playernormal", route.at(s), w, 16, "normal_paint"))
        else:
            parts += mission_feature(n, kind, s, opt, route, final, checkpoint_at)

    scenery = ground_and_water(n, route, table)
    if n == 3:
        (rx, rz), yaw = route.at(60, 30)
        scenery.append(ramp("ShowRamp", (rx, rz), yaw, width=6, height=1.5, length=10))
    if n in MISSIONS:
        scenery.append(props.road_end(route, w))
    if n >= 3:
        if getattr(places.PLACES[n], "ROADSIDE", True):
            scenery.append(roadside_props(route, table))
        scenery.append(scenery_props.start_post(route))
    scenery += places.scenery(n, route, table)
    if table.get("ground") == "cliff":
        scenery.append(props.ridge(route, places.grounds(n)["rock"]))
        scenery.append(bridges.railings("Railings", route, start=MESA, end=route.length - MESA))
    elif n >= 3 and table["water"]:
        scenery.append(bridges.railings("Railings", route, start=ISLAND, end=route.length - ISLAND))
    if final.get("children") is None:
        (ex, ez), _ = route.at(route.length)
        final["transform"] = {"position": vec((ex, 0, ez))}
    children = [obj("Road", children=route.pieces()), centre_line(route), *parts, *scenery, final,
                spots(n, table, route)]
    if kutta:
        children.append(kutta)
    return obj(f"Level{n}", id=f"level{n}", active=False, children=children), start, route


def spots(n, table, route):
    """Where the helicopter rig hovers and the dog copy starts in this level (LevelSpot): the
    rig to the left of the road at the show, the dog beside the truck's start, facing the road."""
    heli = next((s for s, kind, *_ in table["features"] if kind == "Heli"), None)
    if heli is None:
        rig = HELI_SPOT
    else:
        (x, z), _ = route.at(heli, -HELI_SIDE)
        rig = (x, HELI_SPOT[1], z)
    (dx, dz), yaw = route.at(4, 8)
    return obj("Spots", children=[obj("HeliSpot", id=f"l{n}_heli_spot", pos=rig),
                                  obj("DogSpot", id=f"l{n}_dog_spot", pos=(dx, 0, dz), rot=(0, num(yaw - 90), 0))])


def mission_feature(n, kind, s, opt, route, final, checkpoint_at):
    """The pieces of the later missions; a final approach also fills the final destination."""
    w, place = route.width, route.at(s)
    side = opt.get("offset", 0)
    beside = route.at(s, side)[0]
    if kind == "compCam":
        start, content = props.final_approach(route, s, w, level=n)
        final["children"] = content
        return [start]
    if kind == "completeDog":
        return [props.dog_goal("DogUnit", place, w, id=f"l{n}_dog_goal")]
    if kind == "hill":
        return [props.hill("Hill", route, s)]
    if kind == "barrels":
        return [props.barrels("ToxicBarrels", place, w, side=opt.get("side", 1))]
    if kind == "cones":
        return [props.cones("Cones", route, s)]
    if kind == "closed":
        return [props.closed_road("ClosedRoad", place, w)]
    if kind == "arrow":
        k = next(i for i, at in enumerate(checkpoint_at) if at > s)
        return [props.arrow_guide("ArrowGuide", place, w, f"l{n}_checkpoint{k + 1}")]
    if kind == "traffic":
        return [props.traffic("Traffic", route, s, opt["to"], level=n, side=opt.get("side", -1))]
    if kind == "boat":
        return [props.boat(f"Boat{int(s)}", beside, level=n)]
    makers = {"windmill": props.windmill, "fan": props.fan, "sign": props.tumbling_sign}
    if kind in makers:
        # Turned to face the road.
        return [makers[kind](f"{kind.title()}{int(s)}", beside, place[1] + (90 if side > 0 else -90))]
    if kind == "beacon":
        return [props.beacon(f"Beacon{int(s)}", beside)]
    raise ValueError(f"level {n}: unknown feature {kind!r}")


def roadside_props(route, table):
    ground = table.get("ground") or ("water" if table["water"] else "land")
    return scenery_props.level_scenery(route, ground)


def centre_line(route, spacing=20):
    """Bare points along the middle of the road, in driving order: a guide for whatever has
    to follow the road (the drive tests steer by them)."""
    points = []
    for k in range(int(route.length // spacing) + 1):
        (x, z), yaw = route.at(k * spacing)
        points.append(obj(f"P{k}", pos=(x, 0.6, z), rot=(0, yaw, 0)))
    return obj("Path", children=points)


def bounds(route, margin):
    xs, zs = [], []
    for i in range(0, int(route.length) + 1, 5):
        (x, z), _ = route.at(i)
        xs.append(x)
        zs.append(z)
    return min(xs) - margin, max(xs) + margin, min(zs) - margin, max(zs) + margin


WATER_LINE = -2.5
SPRAY_DROPS = 12


def lake_surface(n, centre, size):
    """The water line: what falls in splashes and sinks slowly on to the failure volume under
    it (WaterSplash)."""
    (cx, cz), (sx, sz) = centre, size
    # Round, so the chase camera's line of sight takes no notice of them.
    drops = [obj(f"Drop{k}", scale=(0.6, 0.6, 0.6), components=[comp("Renderer", mesh="sphere", material="foam")])
             for k in range(SPRAY_DROPS)]
    # Half a metre over the water line too: a body's collider rides over its wheels.
    return trigger("LakeSurface", "Water", (cx, WATER_LINE, cz), (sx, 1, sz),
                   id=f"l{n}_water", components=[
                       comp("WaterSplash", sound=f"l{n}_splash_sound", spray=f"l{n}_spray")],
                   children=[sound.splash(id=f"l{n}_splash_sound"),
                             obj("Spray", id=f"l{n}_spray", active=False, children=drops)])


def ground_and_water(n, route, table):
    x0, x1, z0, z1 = bounds(route, 60)
    made = places.grounds(n)
    cx, cz, sx, sz = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0
    if n in (1, 2):
        return []  # the city's own ground carries them
    if table.get("ground") == "cliff":
        mesas = [(name, route.at(s)) for name, s in (("StartMesa", 0), ("FinishMesa", route.length))]
        return [
            far_ground("Valley", -45.5, made["valley"], centre=(cx, cz)),
            # A truck or a barrel that goes over the edge falls into this.
            trigger("ValleyFail", "Fail", (cx, -30, cz), (sx + 200, 20, sz + 200), id=f"l{n}_fail",
                    components=[briefings.fail_cause("cliff")]),
            *(box(name, (2 * MESA, 46, 2 * MESA), (x, -23.05, z), yaw=yaw, material=None) for name, ((x, z), yaw) in mesas),
            # Drawn as the place's rock, a little wider than they hold, as its layers step in.
            scenery_props.prop_set("Mesas", [(made["rock"], (x, -46.05, z), yaw, (2 * MESA + 6, 46, 2 * MESA + 6))
                                             for _, ((x, z), yaw) in mesas]),
        ]
    if not table["water"]:
        return [ground("Ground", (sx, sz), -0.05, made["near"], centre=(cx, cz)),
                far_ground("Fields", -0.3, made["far"], centre=(cx, cz))]
    out = [
        far_ground("Lake", WATER_LINE, "water", centre=(cx, cz)),
        lake_surface(n, (cx, cz), (sx + 200, sz + 200)),
        # Anything that leaves the causeway falls into this.
        trigger("LakeFail", "Fail", (cx, -8, cz), (sx + 200, 10, sz + 200), id=f"l{n}_fail",
                components=[briefings.fail_cause("water")]),
    ]
    for name, s in (("StartIsland", 0), ("FinishIsland", route.length)):
        (x, z), yaw = route.at(s)
        out.append(box(name, (2 * ISLAND, 4, 2 * ISLAND), (x, -2.05, z), yaw=yaw, material="ground"))
        # A beach round the island, and foam where it meets the lake.
        out.append(box(f"{name}Beach", (68, 1, 68), (x, -2.85, z), yaw=yaw, material="sand", solid=False))
        out.append(box(f"{name}Foam", (72, 1, 72), (x, -2.97, z), yaw=yaw, material="foam", solid=False))
    # Piers under the causeway.
    for k, s in enumerate(range(40, int(route.length) - 40, 30)):
        (x, z), yaw = route.at(s)
        out.append(box(f"Pier{k}", (8, 3, 2), (x, -2.5, z), yaw=yaw, material="concrete", solid=False))
    return out
