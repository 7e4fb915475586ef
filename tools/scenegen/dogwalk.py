"""The police dog on foot: the five breeds' walkers and models, the openings of levels 1 and 2
(a camera move onto the chosen dog that ends in DoGCam), the two walks with their hurdles,
crates and barriers, and the meeting point with the truck ("kutta").

A walk is a list of course points the dog follows, in order; the inactive `DogRoute` under a
walk holds them as bare objects (named "JumpK" where a hurdle lies just ahead) for whatever has
to follow the walk, the completion bot for one."""
import math
import keys_hint
import sound

import fleet
from scenelib import call, comp, obj, vec
from scenery import prop_set
from ui import BOTTOM_LEFT, BOTTOM_RIGHT, TOP, image, rect, text
from world import box, far_ground, trigger

BREEDS = len(fleet.DOGS)  # the kennel's dogs: 0 is owned from the start, the others are for sale
CAPSULE_RADIUS = 0.35
VIEW = (0, 3, -6)     # the walker's own camera, behind and above it
VIEW_PITCH = 15
FOCUS_HEIGHT = round(VIEW[1] - abs(VIEW[2]) * math.tan(math.radians(VIEW_PITCH)), 3)  # what the view looks at
OPENING_SECONDS = 4
# The jump: the script lifts the dog at JUMP_SPEED until its feet are JUMP_HEIGHT up while
# gravity already pulls on its body, so it tops out a little lower and falls back. With the
# script's own speed and a rise of 2.5 (its default of 10 rises six units and stays up two and a
# half seconds), a jump taken three units before a hurdle clears its bar (1.175) by over 0.4 and
# lands in under a second.
JUMP_SPEED = 10
JUMP_HEIGHT = 2.5
# Where each breed's model is smaller or larger than the shepherd's (engine/render/dog_models.cpp).
BREED_SIZE = [1.0, 1.0, 0.95, 0.72, 1.15]

MATERIALS = {
    "dog_path": {"color": [0.86, 0.74, 0.52], "texture": "noise"},
    "hurdle": {"color": [0.95, 0.95, 0.95], "texture": "stripes"},
    "crate": {"color": [0.7, 0.5, 0.28], "texture": "checker"},
    "barrier": {"color": [0.85, 0.2, 0.15], "texture": "stripes"},
}


def rotate(yaw, v):
    """A vector in an object's own axes turned to the world by the object's yaw."""
    r = math.radians(yaw)
    x, y, z = v
    return x * math.cos(r) + z * math.sin(r), y, -x * math.sin(r) + z * math.cos(r)


def offset(pos, yaw, v):
    dx, dy, dz = rotate(yaw, v)
    return pos[0] + dx, pos[1] + dy, pos[2] + dz


def facing(frm, to):
    """Rotation (pitch, yaw, 0) of a camera at `frm` looking at `to`."""
    dx, dy, dz = (to[i] - frm[i] for i in range(3))
    return (math.degrees(math.atan2(-dy, math.hypot(dx, dz))), math.degrees(math.atan2(dx, dz)), 0)


# --- the dogs ---------------------------------------------------------------------------

def dog_rig(breed, prefix, *, name="Model", id=None):
    """A breed's model in parts, posed by its animation states (DogAnimation)."""
    part_ids = {p: f"{prefix}_{p}" for p in ("body", "head", "tail")}
    legs = [f"{prefix}_leg{k}" for k in range(4)]
    mesh = lambda part, **extra: comp("Renderer", mesh=f"dog{breed}_{part}", material="dog_coat", **extra)
    return obj(name, id=id or f"{prefix}_model", components=[
        comp("Animator", controller="dog"),
        comp("DogAnimation", breed=breed, legs=legs, **part_ids),
    ], children=[
        obj("Body", id=part_ids["body"], components=[mesh("body", shadow=True)]),
        obj("Head", id=part_ids["head"], components=[mesh("head")]),
        obj("Tail", id=part_ids["tail"], components=[mesh("tail")]),
        *(obj(f"Leg{k}", id=leg, components=[mesh("leg")]) for k, leg in enumerate(legs)),
    ])


def dog_body(breed, prefix, *, tag, joystick, components=(), children=()):
    """Components and children of a dog that walks: its collider, rigid body, voice, movement
    and mission trigger; child 0 its model."""
    size = BREED_SIZE[breed]
    r = CAPSULE_RADIUS * size
    return dict(tag=tag, components=[
        comp("CapsuleCollider", radius=r, height=1.2 * size, direction=2, center=[0, r, 0]),
        comp("Rigidbody", mass=30, drag=0.5, freeze_rotation=True, sweep_moves=True),
        *sound.effect_parts("bark", placed=True),
        comp("PlayerMovement", joystick=joystick, animationObject=f"{prefix}_model", bark_sound="bark",
             walk_sound="step", jumpSpeed=JUMP_SPEED, jumpHeight=JUMP_HEIGHT),
        *components,
    ], children=[dog_rig(breed, prefix), *children])


def walker(name, breed, pos, yaw, *, id, active=False, extra=()):
    """A dog the player walks: tag "Dog", the dog trigger, its model (child 0) and its own
    camera (child 1)."""
    body = dog_body(breed, id, tag="Dog", joystick="dog_joystick",
                    components=[comp("dogtrigger"), *extra],
                    children=[obj("DogView", id=f"{id}_view", pos=VIEW, rot=(VIEW_PITCH, 0, 0),
                                  components=[comp("Camera", far_plane=900), comp("AudioListener")])])
    return obj(name, id=id, active=active, pos=pos, rot=(0, yaw, 0), **body)


def car_dog(name, breed, *, id):
    """The dog the driving part spawns (dogspawn), tagged "CarDog": it sits and wags, without
    a dog controller of its own, so that in the truck phase the space bar is the handbrake
    only and moves no dog."""
    return obj(name, id=id, tag="CarDog", children=[dog_rig(breed, id)])


def still_dog(name, breed, pos, yaw):
    """The chosen dog standing for the camera of an opening, in one piece."""
    return obj(name, pos=pos, rot=(0, yaw, 0), components=[comp("Renderer", mesh=f"dog{breed}", material="dog_coat", shadow=True)])


# --- openings ---------------------------------------------------------------------------

def opening_view(name, id, dog_pos, yaw, holder, hide, start_offset, shot):
    """A camera that starts wide, `start_offset` from the dog in its axes, and moves onto the
    view behind it (the markers of `shot`); at the end it calls DoGCam on `holder` and hides
    `hide`."""
    focus = offset(dog_pos, yaw, (0, FOCUS_HEIGHT, 0))
    start = offset(dog_pos, yaw, start_offset)
    return obj(name, id=id, pos=start, rot=facing(start, focus), components=[
        comp("Camera", fov=55, far_plane=900),
        comp("OpeningShot", to=f"{shot}_end", look=f"{shot}_focus", seconds=OPENING_SECONDS,
             on_end=[call(holder, "dogcamoff", "DoGCam")], hide_at_end=hide),
    ])


def markers(id, dog_pos, yaw):
    """Where an opening's camera ends (the walker's own view) and what it keeps facing; world
    places, so they hang off an object at the origin."""
    end = offset(dog_pos, yaw, VIEW)
    return [obj("ShotEnd", id=f"{id}_end", pos=end, rot=(VIEW_PITCH, yaw, 0)),
            obj("ShotFocus", id=f"{id}_focus", pos=offset(dog_pos, yaw, (0, FOCUS_HEIGHT, 0)))]


# --- walks ------------------------------------------------------------------------------

def course(name, points, jumps, *, width=3.2):
    """The sandy track along the course points, and the bare route points (a "JumpK" point just
    before each hurdle, `jumps` being (segment, fraction) of each)."""
    strips, route = [], []
    for k, (a, b) in enumerate(zip(points, points[1:])):
        (ax, az), (bx, bz) = a, b
        length = math.hypot(bx - ax, bz - az)
        yaw = math.degrees(math.atan2(bx - ax, bz - az))
        strips.append(box(f"Track{k}", (width, 0.02, length + width), ((ax + bx) / 2, -0.035, (az + bz) / 2),
                          yaw=yaw, material="dog_path", solid=False))
    jump_at = {}
    for seg, frac in jumps:
        jump_at.setdefault(seg, []).append(frac)
    n = 0
    for k, p in enumerate(points):
        route.append(obj(f"P{n}", pos=(p[0], 0, p[1])))
        n += 1
        if k + 1 < len(points):
            (ax, az), (bx, bz) = p, points[k + 1]
            length = math.hypot(bx - ax, bz - az)
            for frac in sorted(jump_at.get(k, ())):
                # A take-off point some way before the hurdle.
                t = max(0.0, frac - 4.5 / length)
                route.append(obj(f"Jump{n}", pos=(ax + (bx - ax) * t, 0, az + (bz - az) * t)))
                n += 1
    return obj(name, children=strips), obj("DogRoute", active=False, children=route)


def along(points, seg, frac):
    (ax, az), (bx, bz) = points[seg], points[seg + 1]
    return (ax + (bx - ax) * frac, az + (bz - az) * frac), math.degrees(math.atan2(bx - ax, bz - az))


def hurdle(name, place, width=5, height=1.0):
    """A striped bar across the track on two posts: jump it."""
    (x, z), yaw = place
    return obj(name, pos=(x, 0, z), rot=(0, yaw, 0), children=[
        box("Bar", (width, 0.35, 0.35), (0, height, 0), material="hurdle"),
        box("Plank", (width, 0.5, 0.2), (0, height / 2, 0), material="hurdle"),
        box("PostL", (0.3, height + 0.2, 0.3), (-width / 2, (height + 0.2) / 2, 0), material="barrier"),
        box("PostR", (0.3, height + 0.2, 0.3), (width / 2, (height + 0.2) / 2, 0), material="barrier"),
    ])


def crates(name, pos, yaw=0):
    """A stack of crates on the track: go round it (or jump on it)."""
    x, z = pos
    return obj(name, pos=(x, 0, z), rot=(0, yaw, 0), children=[
        box("Crate0", (2, 2, 2), (-1, 1, 0), material="crate"),
        box("Crate1", (2, 2, 2), (1.05, 1, 0.2), yaw=8, material="crate"),
        box("Crate2", (1.8, 1.8, 1.8), (0, 2.9, 0.1), yaw=-6, material="crate"),
    ])


def barrier(name, pos, yaw, width=6):
    """A road barrier across the track: go round it."""
    x, z = pos
    return box(name, (width, 1.2, 0.6), (x, 0.6, z), yaw=yaw, material="barrier")


# The fences either side of a walk: the hurdles' posts stand just inside them, and no jump
# (the walkers' jumpHeight, plus the dog itself) reaches their colliders' top.
FENCE_HALF = 2.9
FENCE_WALL = (0.3, 4.0)  # thickness and height of what holds the dog; the drawn fence is 2.2 high
FENCE_MITRE = 3.0  # the longest a corner's outer side may reach, in half widths


def offset_line(points, d):
    """The polyline `d` to the right of `points`, with mitred corners."""
    def right(a, b):
        dx, dz = b[0] - a[0], b[1] - a[1]
        n = math.hypot(dx, dz)
        return dz / n, -dx / n
    out = []
    for k, p in enumerate(points):
        normals = [right(points[j], points[j + 1]) for j in (k - 1, k) if 0 <= j < len(points) - 1]
        nx, nz = sum(n[0] for n in normals), sum(n[1] for n in normals)
        length = math.hypot(nx, nz)
        nx, nz = nx / length, nz / length
        reach = min(d / max(nx * normals[0][0] + nz * normals[0][1], 1e-6), d * FENCE_MITRE)
        out.append((p[0] + nx * reach, p[1] + nz * reach))
    return out


def fences(name, points, *, back=1.5):
    """Fences along both sides of the walk, closed `back` behind its start, so the dog keeps to
    the route and meets every hurdle; its end is open onto the meeting point. Drawn as the
    yard's fence, each side held by a wall too high to jump."""
    (ax, az), (bx, bz) = points[0], points[1]
    n = math.hypot(bx - ax, bz - az)
    hx, hz = -(bx - ax) / n * back, -(bz - az) / n * back
    left, right = offset_line(points, -FENCE_HALF), offset_line(points, FENCE_HALF)
    back_l, back_r = (left[0][0] + hx, left[0][1] + hz), (right[0][0] + hx, right[0][1] + hz)
    runs = [*zip(left, left[1:]), *zip(right, right[1:]), (left[0], back_l), (back_l, back_r), (back_r, right[0])]
    props, walls = [], []
    depth, tall = FENCE_WALL
    for (x0, z0), (x1, z1) in runs:
        length = math.hypot(x1 - x0, z1 - z0)
        yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
        mid = ((x0 + x1) / 2, 0, (z0 + z1) / 2)
        props.append(("fence", mid, yaw, (1, 1, length)))
        walls.append(box(f"Wall{len(walls)}", (depth, tall, length + depth), (mid[0], tall / 2, mid[2]),
                         yaw=yaw, material=None))
    drawn = prop_set(name, props)
    drawn["components"].append(comp("HideWhenDriving"))
    drawn["children"].append(obj("Walls", children=walls))
    return drawn


def walk(name, points, *, hurdles=(), obstacles=()):
    """A walk's track, route, fences, hurdles and other obstacles."""
    track, route = course("Track", points, hurdles)
    pieces = [hurdle(f"Hurdle{k}", along(points, seg, frac)) for k, (seg, frac) in enumerate(hurdles)]
    return obj(name, children=[track, route, fences("Fences", points), *pieces, *obstacles])


def kutta(name, pos, yaw=0):
    """Where the dog meets the truck: the walk ends and the driving part begins."""
    return trigger(name, "kutta", pos, (5, 3, 5), yaw=yaw, center=(0, 1.5, 0))


def parked_truck(name, pos, yaw, *, id=None, extra=()):
    """The truck the player chose, in the paint chosen for it, waiting for the dog."""
    return obj(name, id=id, pos=pos, rot=(0, yaw, 0), components=[comp("ChosenTruckModel"), *extra],
               children=[fleet.truck_model(f"Truck{i}", i, (0, 0, 0), 0, active=False) for i in range(len(fleet.TRUCKS))])


# --- the two levels ----------------------------------------------------------------------

YARD_WALK = {  # level 1: round the police yard to the truck by the garage (yard coordinates)
    "start": ((6, 4), 180),
    "points": [(6, 4), (6, -55), (30, -55), (38, -48), (46, -55), (60, -55), (60, 65), (27, 65), (20, 71),
               (13, 65), (-60, 65), (-60, -30), (-22, -30)],
    "hurdles": [(0, 0.5), (5, 0.3), (5, 0.7), (10, 0.35)],
    "crates": [(38, -55.5)],
    "barriers": [((20, 65), 90)],
    "truck": ((-12, -26), 90),
    "kutta": (-20, -30),
}

CITY_WALK = {  # level 2: through the blocks of the city to the truck at the level's start
    "start": ((615, 230), 180),
    "points": [(615, 230), (615, 172), (710, 172), (710, 82), (615, 82), (615, 42), (622, 35), (615, 28),
               (615, -10), (570, -10), (570, -100), (628, -121), (640, -121)],
    "hurdles": [(1, 0.5), (2, 0.5), (3, 0.5), (9, 0.5)],
    "crates": [(662, 84.3)],  # at the track's side, against the fence: go round them
    "barriers": [],
    "kutta": (640, -121),
}


def shift(p, by):
    return p[0] + by[0], p[1] + by[1]


def level1_opening(yard):
    """dummyCar of the level controller: everything of level 1's opening in the police yard,
    shown only in level 1 and gone when the truck leaves. The walkers are the controller's
    `playerDog` entries; the opening dogs here stand in for them until DoGCam."""
    yx, _, yz = yard
    w = YARD_WALK
    points = [shift(p, (yx, yz)) for p in w["points"]]
    (sx, sz), yaw = shift(w["start"][0], (yx, yz)), w["start"][1]
    dog_pos = (sx, 0, sz)
    holder = "dog_opening1"
    openings = []
    for b in range(BREEDS):
        entry = f"opening1_dog{b}"
        openings.append(obj(f"OpeningDog{b}", id=entry, active=False, children=[
            opening_view("OpeningView", f"{entry}_view", dog_pos, yaw, holder, [entry], (11, 14, 24), "shot1"),
            still_dog("StandingDog", b, dog_pos, yaw),
        ]))
    (tx, tz), tyaw = shift(w["truck"][0], (yx, yz)), w["truck"][1]
    kx, kz = shift(w["kutta"], (yx, yz))
    obstacles = [crates(f"Crates{k}", shift(c, (yx, yz))) for k, c in enumerate(w["crates"])]
    obstacles += [barrier(f"Barrier{k}", shift(p, (yx, yz)), y) for k, (p, y) in enumerate(w["barriers"])]
    return obj("DummyCar", id="dummy_car", active=False, children=[
        # The yard's horizon lives here, not with the yard: the other levels' openings show the
        # yard's object too, and fields at this height would cover their lakes.
        far_ground("Countryside", -0.3, "fields", centre=(yx, yz)),
        parked_truck("Truck", (tx, 0, tz), tyaw),
        obj("DogOpening", id=holder, components=[comp("dogcamoff", dogs=[f"opening1_dog{b}" for b in range(BREEDS)])],
            children=openings),
        *markers("shot1", dog_pos, yaw),
        walk("YardWalk", points, hurdles=w["hurdles"], obstacles=obstacles),
        kutta("Kutta", (kx, 0, kz)),
    ])


def player_dogs(yard):
    """The controller's `playerDog`: one walker per breed at the start of the yard walk,
    hidden until DoGCam shows the chosen one. A pad under them holds them up in level 2, where
    the yard is hidden and entry 1 stands there unseen."""
    yx, _, yz = yard
    (sx, sz), yaw = shift(YARD_WALK["start"][0], (yx, yz)), YARD_WALK["start"][1]
    return obj("PlayerDogs", children=[
        obj("KennelPad", pos=(sx, -0.55, sz), components=[comp("BoxCollider", size=[12, 1, 12])]),
        *(walker(f"PlayerDog{b}", b, (sx, 0, sz), yaw, id=f"player_dog{b}") for b in range(BREEDS)),
    ])


def level2_walk():
    """Child of Levels/Level2: the city opening (dogcamoff: child 0 of each entry is the opening
    view and the standing dog, child 1 the walker that DoGCam switches on), the walk, the parked
    truck and the meeting point."""
    w = CITY_WALK
    (sx, sz), yaw = w["start"]
    dog_pos = (sx, 0, sz)
    holder = "dog_opening2"
    entries = []
    for b in range(BREEDS):
        entry = f"opening2_dog{b}"
        entries.append(obj(f"OpeningDog{b}", id=entry, active=False, children=[
            obj("Opening", id=f"{entry}_opening", children=[
                opening_view("OpeningView", f"{entry}_view", dog_pos, yaw, holder, [f"{entry}_opening"],
                             (-14, 16, 26), "shot2"),
                still_dog("StandingDog", b, dog_pos, yaw)]),
            walker("Walker", b, dog_pos, yaw, id=f"{entry}_walker", extra=[comp("HideWhenDriving")]),
        ]))
    obstacles = [crates(f"Crates{k}", c) for k, c in enumerate(w["crates"])]
    return obj("DogWalk", children=[
        obj("DogOpening", id=holder, components=[comp("dogcamoff", dogs=[f"opening2_dog{b}" for b in range(BREEDS)])],
            children=entries),
        *markers("shot2", dog_pos, yaw),
        walk("CityWalk", w["points"], hurdles=w["hurdles"], obstacles=obstacles),
    ])


def level2_meeting(start):
    """The truck waiting at level 2's start for the dog, and the meeting point behind it."""
    (x, _, z), yaw = start
    kx, kz = CITY_WALK["kutta"]
    return [parked_truck("ParkedTruck", (x, 0, z), yaw, extra=[comp("HideWhenDriving")]),
            kutta("KuttaCity", (kx, 0, kz))]


def dog_controls():
    """The dog controls: the joystick (a ring with a knob that follows the finger, its corner at
    the pivot as the joystick expects) and the jump button, which makes both dogs jump."""
    size = 260
    stick = obj("Joystick", id="dog_joystick", components=[
        comp("RectTransform", anchor_min=vec(BOTTOM_LEFT), anchor_max=vec(BOTTOM_LEFT), pivot=[0, 0],
             anchored_position=[70, 60], size=[size, size]),
        comp("Image", sprite="ring", color=[1, 1, 1, 0.75]),
        comp("VirtualJoystick"),
    ], children=[image("Knob", sprite="knob", size=(110, 110), color=[1, 1, 1, 0.9], raycast=False)])
    return obj("DogControls", id="dog_canvas", active=False, components=[rect(stretch=True), comp("onclickCanves")],
               children=[
        keys_hint.walk(),
        image("JoystickBase", sprite="round", anchor=BOTTOM_LEFT, pos=(70 + size / 2, 60 + size / 2),
              size=(size, size), color=[0.1, 0.15, 0.25, 0.35], raycast=False),
        stick,
        image("Jump", sprite="round", anchor=BOTTOM_RIGHT, pos=(-170, 170), size=(190, 190),
              color=[0.2, 0.5, 0.95, 0.85],
              extra=[comp("Button", on_click=[call("dog_canvas", "onclickCanves", "jump")], navigable=False)],
              children=[text("Label", "JUMP", size=(190, 60), font_size=36)]),
        text("Hint", "Walk to the truck", anchor=TOP, pos=(0, -140), size=(700, 50), font_size=30),
    ])
