"""Roadside pieces of the later truck missions: hills, hazards, traffic, spinners, the arrow
guide, the closed road and the suspect's last stand. Places are ((x, z), yaw) on the road."""
import math

import bridges
import briefings
import cars
import scenery
from route import Route, heading
from scenelib import comp, obj
from world import TRIGGER_HEIGHT, box, gate_posts, ramp, road_volume, trigger

MATERIALS = {
    "toxic": {"color": [0.95, 0.8, 0.1]},
    "toxic_rim": {"color": [0.12, 0.12, 0.13]},
    "toxic_label": {"color": [1, 1, 1], "texture": "toxic_label"},
    "danger_label": {"color": [1, 1, 1], "texture": "danger_label"},
    "suspect": {"color": [0.82, 0.2, 0.16]},
    "traffic_a": {"color": [0.9, 0.9, 0.85]},
    "traffic_b": {"color": [0.2, 0.55, 0.35]},
    "boat": {"color": [0.95, 0.95, 1]},
    "rock": {"color": [0.55, 0.54, 0.52], "ground": "rock"},
    "flare": {"color": [1, 0.3, 0.1]},
    "arrow": {"color": [1, 0.85, 0.1]},
    "blade": {"color": [0.92, 0.92, 0.95]},
}


def ahead(place, d, offset=0.0):
    """The point d units along the place's heading and offset to its right."""
    (x, z), yaw = place
    hx, hz = heading(yaw)
    return x + hx * d + hz * offset, z + hz * d - hx * offset


def hill(name, route, s, *, height=2.5, slope=18, top=30, width=None):
    """A rise in a straight: a ramp up, a flat top and a ramp down, all as wide as the road."""
    w = width or route.width
    up = route.at(s + slope / 2)
    flat = route.at(s + slope + top / 2)
    down = route.at(s + slope * 1.5 + top)
    (fx, fz), fyaw = flat
    return obj(name, children=[
        ramp("Up", up[0], up[1], width=w, height=height, length=slope, material="road"),
        box("Top", (w, height, top + 0.4), (fx, height / 2, fz), yaw=fyaw, material="road"),
        ramp("Down", down[0], down[1] + 180, width=w, height=height, length=slope, material="road"),
        *hill_walls(route, s, w, height=height, slope=slope, top=top),
    ])


def hill_walls(route, s, width, *, height, slope, top, wall=(0.4, 1.2)):
    """Low walls along both edges of a hill, up its ramps and along its top: the railings
    beside the road stand at its foot, and a truck on the top would go over them."""
    depth, tall = wall
    pitch = math.degrees(math.atan2(height, slope))
    run = math.hypot(height, slope)
    out = []
    for side, label in ((-1, "L"), (1, "R")):
        off = side * (width / 2 + depth / 2)
        for part, at, length, y, tilt in (("Up", s + slope / 2, run, height / 2, -pitch),
                                          ("Top", s + slope + top / 2, top + 0.4, height, 0),
                                          ("Down", s + slope * 1.5 + top, run, height / 2, pitch)):
            (x, z), yaw = route.at(at, off)
            out.append(obj(f"Wall{part}{label}", pos=(x, y + tall / 2, z), rot=(tilt, yaw, 0),
                           scale=(depth, tall, length),
                           components=[comp("Renderer", mesh="box", material="concrete"),
                                       comp("BoxCollider")]))
    return out


def barrels(name, place, width, *, count=3, side=1):
    """Toxic barrels on the road's edge: knock one into the water or off the edge and the
    mission fails (the level's briefing says so)."""
    out = []
    for k in range(count):
        x, z = ahead(place, k * 1.6, side * (width / 2 - 0.9))
        out.append(obj(f"Barrel{k}", pos=(x, 0.8, z), scale=(1.1, 1.6, 1.1), components=[
            comp("Renderer", mesh="cylinder", material="toxic"), comp("BoxCollider"),
            comp("Rigidbody", mass=60), comp("Levelfailed")], children=drum_marks()))
    return obj(name, children=out)


def drum_marks():
    """What makes a drum read as toxic from any side: dark rims top and bottom and the skull
    label on four sides (in the drum's own axes, its radius 0.5)."""
    rims = [obj(f"Rim{k}", pos=(0, y, 0), scale=(1.04, 0.06, 1.04),
                components=[comp("Renderer", mesh="cylinder", material="toxic_rim")])
            for k, y in enumerate((0.4, -0.4))]
    labels = [obj(f"Label{k}", pos=(0.505 * math.sin(math.radians(yaw)), 0.02, 0.505 * math.cos(math.radians(yaw))),
                  rot=(0, yaw, 0), scale=(0.56, 0.38, 0.02),
                  components=[comp("Renderer", mesh="box", material="toxic_label")])
              for k, yaw in enumerate((0, 90, 180, 270))]
    return rims + labels


def cones(name, route, s, *, count=6, spacing=14, offset=4.2):
    """Light cones on alternate sides of a straight; they fly when hit."""
    out = []
    for k in range(count):
        (x, z), yaw = route.at(s + k * spacing, offset if k % 2 else -offset)
        out.append(obj(f"Cone{k}", pos=(x, 0.45, z), rot=(0, yaw, 0), scale=(0.7, 0.9, 0.7), components=[
            comp("Renderer", mesh="box", material="hazard"), comp("BoxCollider"),
            comp("Rigidbody", mass=6)]))
    return obj(name, children=out)


def loop_follower(name, points, *, speed, mesh_parts, y=0.0):
    """A Waypoints1 body that runs round its points for ever; the points are its siblings."""
    ids = [f"{name}_p{k}" for k in range(len(points))]
    marks = [obj(f"{name}P{k}", id=ids[k], pos=(x, y, z)) for k, (x, z) in enumerate(points)]
    x, z = points[0]
    mover = obj(name, pos=(x, y, z), components=[
        comp("Waypoints1", waypoints=ids, minDist=1.5, speed=speed)], children=mesh_parts)
    return [mover, *marks]


def traffic(name, route, s0, s1, *, level, side=-1, count=2):
    """Cars on a service lane beside a straight of the road, out on one side and back on the
    other; they never cross the road."""
    inner, outer = route.width / 2 + 6, route.width / 2 + 12
    corners = [route.at(s0, side * inner)[0], route.at(s1, side * inner)[0],
               route.at(s1, side * outer)[0], route.at(s0, side * outer)[0]]
    (lx, lz), yaw = route.at((s0 + s1) / 2, side * (inner + outer) / 2)
    parts = [box("Lane", (outer - inner + 6, 0.1, s1 - s0 + 6), (lx, 0.02, lz), yaw=yaw, material="road",
                 solid=False)]
    for c in range(count):
        start = corners[c * 2 % 4:] + corners[:c * 2 % 4]
        mover = f"{name}Car{c}_{level}"
        kind = cars.KINDS[(level + c) % len(cars.KINDS)]
        parts += loop_follower(mover, start, speed=12 + 3 * c, mesh_parts=[
            cars.car("Body", kind, f"traffic_{'ab'[c % 2]}", id=f"{mover}_body")])
    return obj(name, children=parts)


def boat(name, centre, *, level, size=(60, 30)):
    """A patrol boat going round a rectangle on the lake."""
    cx, cz = centre
    sx, sz = size[0] / 2, size[1] / 2
    points = [(cx - sx, cz - sz), (cx + sx, cz - sz), (cx + sx, cz + sz), (cx - sx, cz + sz)]
    return obj(name, children=loop_follower(f"{name}_{level}", points, speed=9, y=-2.4, mesh_parts=[
        box("Hull", (3, 1.2, 8), (0, 0.3, 0), material="boat", solid=False),
        box("Cabin", (2, 1.4, 2.5), (0, 1.5, -1), material="glass", solid=False)]))


def windmill(name, pos, yaw, *, height=22):
    """A wind turbine turning slowly beside the road."""
    x, z = pos
    blades = [obj(f"Blade{k}", rot=(0, 0, k * 120), children=[
        box("Vane", (1.2, 9, 0.3), (0, 4.5, 0), material="blade", solid=False)]) for k in range(3)]
    return obj(name, pos=(x, 0, z), rot=(0, yaw, 0), children=[
        box("Tower", (1.4, height, 1.4), (0, height / 2, 0), material="concrete"),
        obj("Hub", pos=(0, height, -1), components=[comp("rotatescript")], children=blades)])


def fan(name, pos, yaw):
    """A big extractor fan on a wall, spinning fast."""
    x, z = pos
    return obj(name, pos=(x, 0, z), rot=(0, yaw, 0), children=[
        box("Wall", (12, 12, 1), (0, 6, 0.6), material="building"),
        obj("Rotor", pos=(0, 6, -0.3), components=[comp("rotatescript1")], children=[
            box("VaneA", (9, 1.2, 0.2), (0, 0, 0), material="rail", solid=False),
            box("VaneB", (1.2, 9, 0.2), (0, 0, 0), material="rail", solid=False)])])


def tumbling_sign(name, pos, yaw):
    """A billboard that turns over and over on its axle."""
    x, z = pos
    return obj(name, pos=(x, 0, z), rot=(0, yaw, 0), children=[
        box("PostL", (0.5, 8, 0.5), (-4.5, 4, 0), material="concrete"),
        box("PostR", (0.5, 8, 0.5), (4.5, 4, 0), material="concrete"),
        obj("Board", pos=(0, 7, 0), components=[comp("rotatescript3")], children=[
            box("Face", (8, 3, 0.3), (0, 0, 0), material="checker", solid=False)])])


def beacon(name, pos):
    """A lit mast with a turning lamp."""
    x, z = pos
    return obj(name, pos=(x, 0, z), children=[
        box("Mast", (0.6, 10, 0.6), (0, 5, 0), material="rail"),
        obj("Lamp", pos=(0, 10.4, 0), components=[comp("rotatescript2")], children=[
            box("Red", (1.2, 0.5, 0.5), (-0.5, 0, 0), material="siren_red", solid=False),
            box("Blue", (1.2, 0.5, 0.5), (0.5, 0, 0), material="siren_blue", solid=False)])])


def flare(name, pos):
    """A road flare tumbling in its holder."""
    x, z = pos
    return obj(name, pos=(x, 1.2, z), components=[comp("RotateFlareHolder")], children=[
        box("Flame", (0.3, 0.3, 1.4), (0, 0, 0), material="flare", solid=False)])


def arrow_guide(name, place, width, target):
    """An overhead arrow that keeps pointing at the next checkpoint."""
    (x, z), yaw = place
    return obj(name, pos=(x, 0, z), rot=(0, yaw, 0), children=[
        *gate_posts(width, 7.5, "rail"),
        obj("Arrow", pos=(0, 9.5, 0), components=[comp("ArrowDirection", target=[target], i=0)], children=[
            box("Shaft", (0.6, 0.6, 4), (0, 0, -0.6), material="arrow", solid=False),
            box("Head", (1.6, 0.6, 1.6), (0, 0, 1.4), yaw=45, material="arrow", solid=False)])])


def closed_road(name, place, width, *, length=70):
    """A road that runs on where the route turns away, closed by a broken bridge: drive on
    past the barrier and the mission fails. The bridge's broken end is the one gap in its
    railings, and it is marked: the striped barrier across it (which gives way: the level means
    the truck to be able to go over), warning signs on it and striped posts where the railings
    stop."""
    (x, z), yaw = place
    stub = Route((x, z), yaw, width).straight(length)
    (bx, bz), _ = stub.at(length - 14)
    (gx, gz), _ = stub.at(length + 10)
    posts = [box(f"EndPost{'LR'[side > 0]}", (0.5, 1.6, 0.5), (px, 0.8, pz), yaw=yaw, material="hazard", solid=False)
             for side in (-1, 1) for (px, pz), _ in [stub.at(length - 2, side * (width / 2 + 0.3))]]
    signs = [box(f"Warning{'LR'[side > 0]}", (2.2, 2.2, 0.05), (sx, 2.6, sz), yaw=yaw + 180,
                 material="danger_label", solid=False)
             for side in (-1, 1) for (sx, sz), _ in [stub.at(length - 14.35, side * width / 4)]]
    return obj(name, children=[
        *stub.pieces(prefix="Stub"),
        bridges.railings("Railings", stub, start=length - 40),
        box("Barrier", (width, 1.2, 0.6), (bx, 0.6, bz), yaw=yaw, material="hazard", solid=False),
        box("Sign", (width - 1, 3, 0.3), (bx, 2.6, bz), yaw=yaw, material="hazard", solid=False),
        *signs, *posts,
        trigger("BrokenBridge", "Fail", (gx, -6, gz), (width + 20, 12, 20), yaw=yaw,
                components=[briefings.fail_cause("bridge")])])


def dog_goal(name, place, width, *, id):
    """The handover point where the dog unit takes the suspect over."""
    return road_volume(name, "completeDog", place, width, depth=6, id=id,
                       children=[*gate_posts(width, 7, "normal_paint", "checker"),
                                 box("Kennel", (3, 2.5, 3), (width / 2 + 4, 1.25, 0), material="station")])


def final_approach(route, s, width, *, level):
    """The start of the final approach and the final destination it switches on: the
    suspect's car boxed in by road blocks and flares, and a goal volume over the stretch where
    the truck comes to a stop, so the mission ends as soon as the scene is shown."""
    start = road_volume("FinalApproach", "compCam", route.at(s), width, id=f"l{level}_compcam")
    stretch = route.length - s
    (cx, cz), yaw = route.at(s + stretch / 2)
    (sx, sz), syaw = route.at(s + 40, -3.5)
    parts = [
        trigger("Arrest", "Complete", (cx, 0.6, cz), (width + 2, TRIGGER_HEIGHT, stretch), yaw=yaw,
                center=(0, TRIGGER_HEIGHT / 2 - 0.6, 0)),
        cars.car("SuspectCar", "saloon", "suspect", id=f"l{level}_suspect", pos=(sx, 0, sz), yaw=syaw + 160,
                 rolling=False),
    ]
    for k, off in enumerate((-5, 5)):
        parts.append(flare(f"Flare{k}", ahead(route.at(s + 34), 0, off)))
    return start, parts


def road_end(route, width):
    """A block at the end of the road so nothing drives off it."""
    (x, z), yaw = route.at(route.length + 1)
    return box("RoadEnd", (width + 4, 2, 1), (x, 1, z), yaw=yaw, material="hazard")


def ridge(route, rock, *, depth=45, spacing=22):
    """Rock under the road of a mountain level, down to the valley floor: drawn only, in the
    place's layered stone, each piece overlapping the next as its layers step in."""
    pieces = []
    for s in range(0, int(route.length) + 1, spacing):
        (x, z), yaw = route.at(s)
        pieces.append((rock, (x, -1 - depth, z), yaw + 90, (spacing + 14, depth, route.width + 10)))
    return scenery.prop_set("Ridge", pieces)
