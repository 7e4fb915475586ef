"""What the player is told about each level: its number and name on the intro overlay and the
HUD, the dispatch line of the intro (levels 1 and 2 open with the dog and have none) and a
warning of what fails the level without a clock or a crash: a toxic barrel knocked off the road."""
from missions import MISSIONS
from scenelib import comp

NAMES = {
    1: "Police Yard", 2: "City Streets", 3: "Lake Causeway", 4: "Harbour", 5: "Canyon", 6: "Roadworks",
    7: "Reservoir", 8: "Mountain Pass", 9: "Industrial Estate", 10: "Lake Finale",
}

DISPATCH = {
    3: "A suspect is heading for the lake road. Stop him before the far shore.",
    4: "A smuggler is loose in the harbour. Corner him at the pier.",
    5: "The suspect fled into the canyon. Follow the helicopter to the dog unit.",
    6: "A getaway car tore through the roadworks. The road straight on is closed.",
    7: "A thief is running along the dam road. Stop him at the far end.",
    8: "The gang is crossing the mountain pass. Take the arrow at the fork.",
    9: "A stolen van is hiding in the industrial estate. Mind the traffic.",
    10: "The ringleader is running across the lake. One last arrest.",
}


def title(n):
    return f"Level {n} \u00b7 {NAMES[n]}"


def titles(levels):
    return [title(n) for n in range(1, levels + 1)]


def dispatches(levels):
    return [DISPATCH.get(n, "") for n in range(1, levels + 1)]


def names(levels):
    return [NAMES[n] for n in range(1, levels + 1)]


def warning(n):
    """The intro's warning of level n, or "" when it has no toxic barrels."""
    table = MISSIONS.get(n)
    if not table or not any(f[1] == "barrels" for f in table["features"]):
        return ""
    where = "over the edge" if table["ground"] == "cliff" else "into the water"
    return f"Toxic barrels by the road: knock one {where} and the mission fails."


# What the offer and the fail panel say when the truck, or a barrel it knocked, falls into a
# level's fail volume: the lake, the valley under a ridge road, the river under a broken bridge.
FALLS = {
    "water": ("You fell into the lake", "Hazard: toxic barrel in the water"),
    "cliff": ("You fell over the edge", "Hazard: toxic barrel over the edge"),
    "bridge": ("You drove off the broken bridge", "Hazard: toxic barrel off the bridge"),
}


def fail_cause(where):
    truck, hazard = FALLS[where]
    return comp("FailCause", truck=truck, hazard=hazard)


def warnings(levels):
    return [warning(n) for n in range(1, levels + 1)]
