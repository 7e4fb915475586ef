"""The road's own vehicles: traffic and the suspects' cars, each the engine's model of its kind
(its body in the car's paint, its trim, and four or six drawn wheels). Cars that move turn
their wheels as far as they roll (WheelSpin)."""
from scenelib import comp, obj

# Per kind: the tyre (radius, width), how far out the wheels sit and where the axles are.
# They follow the engine's models (engine/render/car_models.h).
CARS = {
    "saloon": {"wheel": (0.34, 0.24), "track": 0.8, "axles": (1.4, -1.35)},
    "van": {"wheel": (0.38, 0.26), "track": 0.86, "axles": (1.65, -1.6)},
    "lorry": {"wheel": (0.52, 0.34), "track": 1.0, "axles": (3.1, -2.0, -3.1)},
}
KINDS = list(CARS)


def car(name, kind, material, *, id, pos=(0, 0, 0), yaw=0, rolling=True):
    """A car of `kind` standing on the ground at `pos`; `id` names it and its wheels."""
    shape = CARS[kind]
    radius, width = shape["wheel"]
    wheels = [obj(f"Wheel{k}", id=f"{id}_wheel{k}", pos=(side * shape["track"], radius, axle),
                  scale=(width, radius, radius), components=[comp("Renderer", mesh=f"{kind}_wheel", material="default")])
              for k, (axle, side) in enumerate((a, s) for a in shape["axles"] for s in (-1, 1))]
    spin = comp("WheelSpin", wheels=[w["id"] for w in wheels], radius=radius) if rolling else None
    return obj(name, id=id, pos=pos, rot=(0, yaw, 0), components=[comp("Renderer", mesh=kind, material=material), spin],
               children=[obj("Trim", components=[comp("Renderer", mesh=f"{kind}_trim", material="default")]), *wheels])
