"""The trucks of the garage and the dogs of the kennel: names, prices, paint and handling.
One table for the menu scene (models, boards, price labels, what a purchase costs) and the
gameplay scene (the truck the player drives)."""
from scenelib import comp, obj

# name, blurb, price, own body colour, handling (top speed value, mass, grip, acceleration),
# where its light bar sits on the roof (height, and how far forward), its tyres (radius, width)
# and where the dog rides (height, how far forward): in the pickup's bed, with its head out of
# the estate's roof, or standing in the roof hatch of the others, seen from the chase camera.
TRUCKS = [
    {"name": "Patrol", "blurb": "The station\u2019s trusty pickup", "price": 0,
     "color": [0.96, 0.96, 0.96], "speed": 250, "mass": 1400, "grip": 2.0, "accel": 9, "siren": [2.2, 0.9], "wheel": [0.45, 0.35], "dog": [1.1, -1.6]},
    {"name": "Interceptor", "blurb": "Light, low and quick off the line", "price": 1000,
     "color": [0.16, 0.22, 0.5], "speed": 265, "mass": 1300, "grip": 2.2, "accel": 10, "siren": [1.75, -0.3], "wheel": [0.45, 0.32], "dog": [0.72, -1.1]},
    {"name": "K9 Van", "blurb": "Room for the whole unit", "price": 2000,
     "color": [0.9, 0.9, 0.92], "speed": 275, "mass": 1550, "grip": 2.35, "accel": 10.5, "siren": [2.7, 0.2], "wheel": [0.45, 0.35], "dog": [2.22, -1.4]},
    {"name": "Ranger", "blurb": "Big tyres that bite on any road", "price": 3000,
     "color": [0.3, 0.42, 0.3], "speed": 290, "mass": 1500, "grip": 2.6, "accel": 11, "siren": [2.48, 0.5], "wheel": [0.5, 0.42], "dog": [1.88, -1.0]},
    {"name": "Armoured", "blurb": "Heavy, planted and hard to stop", "price": 3500,
     "color": [0.22, 0.24, 0.27], "speed": 300, "mass": 1900, "grip": 2.8, "accel": 11.5, "siren": [2.68, 0.2], "wheel": [0.48, 0.42], "dog": [2.2, -2.0]},
    {"name": "Pursuit", "blurb": "The fastest thing the force owns", "price": 6000,
     "color": [0.05, 0.05, 0.07], "speed": 320, "mass": 1350, "grip": 3.0, "accel": 13, "siren": [1.53, -0.4], "wheel": [0.45, 0.38], "dog": [1.05, -0.9]},
]

# The breeds follow the models "dog0" to "dog4"; vertex colours carry their coats.
DOGS = [
    {"name": "Rex", "blurb": "Shepherd, steady nose", "price": 0},
    {"name": "Storm", "blurb": "Husky, never tires", "price": 1000},
    {"name": "Bella", "blurb": "Labrador, finds anything", "price": 2000},
    {"name": "Scout", "blurb": "Beagle, small and sharp", "price": 3000},
    {"name": "Duke", "blurb": "Rottweiler, holds the line", "price": 4000},
]

# The paint swatches of the paint panel, in the order of their numbers 0 to 4.
PAINTS = [[0.85, 0.12, 0.12, 1], [0.12, 0.35, 0.85, 1], [0.1, 0.6, 0.25, 1], [0.98, 0.78, 0.1, 1],
          [0.08, 0.08, 0.1, 1]]


def body_material(i):
    return f"truck_body{i}"


def truck_mesh(i):
    return f"truck{i}"


def trim_mesh(i):
    return f"truck{i}_trim"


def dog_mesh(i):
    return f"dog{i}"


# Each truck's body material lives for the whole run: paint chosen in the menu shows on the
# gameplay scene's truck too. Every scene that shows a truck declares them alike.
RUN_MATERIALS = {body_material(i): {"color": t["color"]} for i, t in enumerate(TRUCKS)}


# Where the wheels hang, in the truck's own axes: the vehicle's suspension mounts (left and right,
# front and rear axle, mount height) and the spring's length at rest. The drawn wheels start where
# a truck at rest holds them; once it drives, the suspension moves them.
HALF_TRACK, FRONT_AXLE, REAR_AXLE, MOUNT_HEIGHT, REST_LENGTH = 0.85, 1.4, -1.4, 0.5, 0.35
SPRING = 20  # suspension stiffness: the spring's force per unit of mass and of compression
SAG = 9.81 / (4 * SPRING)  # how far a truck at rest presses its springs in
WHEELS = [("WheelFL", "wheel_fl", -1, FRONT_AXLE), ("WheelFR", "wheel_fr", 1, FRONT_AXLE),
          ("WheelRL", "wheel_rl", -1, REAR_AXLE), ("WheelRR", "wheel_rr", 1, REAR_AXLE)]


def wheel_mesh(i):
    return f"truck{i}_wheel"


def wheel_centre_y():
    return MOUNT_HEIGHT - (REST_LENGTH - SAG)


def ride_height(i):
    """How high a truck at rest holds its own origin over the ground."""
    return TRUCKS[i]["wheel"][0] - wheel_centre_y()


def wheel_scale(i):
    radius, width = TRUCKS[i]["wheel"]
    return (width, radius, radius)


def wheel_objects(i, *, with_ids=False):
    """Truck i's four drawn wheels at rest, front left, front right, rear left, rear right."""
    return [obj(name, id=wid if with_ids else None, pos=(side * HALF_TRACK, wheel_centre_y(), axle),
                scale=wheel_scale(i), components=[comp("Renderer", mesh=wheel_mesh(i), material="default")])
            for name, wid, side, axle in WHEELS]


def light_bar(pos):
    return obj("LightBar", pos=pos, children=[
        obj(name, pos=(dx, 0, 0), scale=(0.5, 0.25, 0.3), components=[comp("Renderer", mesh="box", material=material)])
        for name, dx, material in (("Red", -0.35, "siren_red"), ("Blue", 0.35, "siren_blue"))])


def truck_model(name, i, pos, yaw, *, id=None, active=None, material=None):
    """Truck i standing still in its body paint (or `material`), its wheels on the ground at `pos`."""
    x, y, z = pos
    return obj(name, id=id, active=active, pos=(x, y + ride_height(i), z), rot=(0, yaw, 0),
               components=[comp("Renderer", mesh=truck_mesh(i), material=material or body_material(i))],
               children=[obj("Trim", components=[comp("Renderer", mesh=trim_mesh(i), material="default")]),
                         *wheel_objects(i), light_bar(siren_position(i))])


def price_text(price):
    return "FREE" if price == 0 else f"{price} coins"


def siren_position(i):
    height, forward = TRUCKS[i]["siren"]
    return (0, height, forward)


# The trucks whose bed dog the level controller shows (its dog copies 1 and 2); every other
# truck shows its own whenever it is out.
CONTROLLER_DOG_TRUCKS = 2


def truck_overrides(i):
    """What makes a copy of the truck template truck i: its model, paint, light bar and the
    component fields that make it drive as it does."""
    t = TRUCKS[i]
    return {"truck": {"fields": {
                "Rigidbody": {"mass": t["mass"]},
                "TruckHandling": {"mass": t["mass"], "speed": t["speed"]},
                "VehicleController": {"speed": t["speed"], "friction_slip": t["grip"], "acceleration": t["accel"],
                                      "wheel_radius": t["wheel"][0]},
                "Renderer": {"mesh": truck_mesh(i), "material": body_material(i)}}},
            "trim": {"fields": {"Renderer": {"mesh": trim_mesh(i)}}},
            "siren": {"transform": {"position": list(siren_position(i))}},
            "monster_dog": {"transform": {"position": [0, *t["dog"]]},
                            **({} if i < CONTROLLER_DOG_TRUCKS else {"active": True})},
            **{wid: {"transform": {"scale": list(wheel_scale(i))}, "fields": {"Renderer": {"mesh": wheel_mesh(i)}}}
               for _, wid, _, _ in WHEELS}}
