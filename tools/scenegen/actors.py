"""The trucks, the dogs and the truck's own cameras."""
import fleet
import sound
from scenelib import comp, copy, obj
from world import box

TRUCKS = len(fleet.TRUCKS)
FINAL_DESTS = [f"final_dest{n}" for n in range(1, 11)]


def truck_template():
    """assets/templates/truck.json: the police truck with its mission trigger, brake drag, body
    cameras, checkpoint sound, siren and the dog riding in its bed."""
    return obj("Truck", id="truck", tag="Player", active=False, components=[
        comp("Rigidbody", mass=1400, drag=0.05, angular_drag=8, center_of_mass=[0, 0.3, 0]),
        comp("BoxCollider", size=[2, 1.2, 4.6], center=[0, 1.1, 0]),
        comp("VehicleController", half_track=fleet.HALF_TRACK, front_axle=fleet.FRONT_AXLE,
             rear_axle=fleet.REAR_AXLE, mount_height=fleet.MOUNT_HEIGHT,
             suspension_rest_length=fleet.REST_LENGTH, suspension_stiffness=fleet.SPRING,
             wheels=[wid for _, wid, _, _ in fleet.WHEELS]),
        comp("TruckHandling"),
        comp("Renderer", mesh=fleet.truck_mesh(0), material=fleet.body_material(0)),
        comp("colScrpt", Main_cam="main_cam", BodyCam="bodycam", Checkpoint_Sound="checkpoint_sound",
             heli="heli", final_dest=FINAL_DESTS),
        comp("brakeScrpt", brake="hud_brake"),
        comp("Levelfailed"),
    ], children=[
        obj("Trim", id="trim", components=[comp("Renderer", mesh=fleet.trim_mesh(0), material="default")]),
        *fleet.wheel_objects(0, with_ids=True),
        # The light bar's two lights take turns, twice a second each.
        obj("Siren", id="siren", pos=(0, 2.45, 0.4),
            components=[comp("rotatescript2"), comp("Flasher", lights=["siren_red", "siren_blue"], rate=4)], children=[
            box("Red", (0.5, 0.25, 0.3), (-0.35, 0, 0), material="siren_red", solid=False, id="siren_red"),
            box("Blue", (0.5, 0.25, 0.3), (0.35, 0, 0), material="siren_blue", solid=False, id="siren_blue"),
        ]),
        # Child 1: the body-camera show; child 2: the final approach. Child 0 is not used.
        obj("BodyCam", id="bodycam", children=[
            obj("DashView", active=False, pos=(0, 2, 1), components=[comp("Camera")]),
            # Placed by the truck's size each time the show starts.
            obj("BodyView", active=False, components=[comp("Camera", fov=70), comp("ShowFraming", body="truck")]),
            obj("FinalView", active=False, pos=(4, 3, 14), rot=(8, 195, 0), components=[comp("Camera")]),
        ]),
        sound.effect("CheckpointSound", "checkpoint", id="checkpoint_sound", placed=True),
        *sound.truck_sounds(),
        dog("MonsterDog", id="monster_dog", pos=(0, 1.1, -1.6), active=False),
    ])


def trucks(start):
    """The garage's trucks, waiting at the intro's start, each with its own model, body paint
    and handling."""
    (x, y, z), yaw = start
    return [copy("truck", id=f"truck{i}", name=f"Truck{i}", pos=(x + 4 * i, y, z), rot=(0, yaw, 0),
                 overrides=fleet.truck_overrides(i))
            for i in range(TRUCKS)]


def monster_dog_entries():
    """Entry 0 waits in the police yard; entries 1 and 2 ride in truck 0 and truck 1."""
    return ["monster_dog0", "truck0/monster_dog", "truck1/monster_dog"]


def dog(name, *, id, pos=(0, 0, 0), yaw=0, active=None):
    """A dog standing in a level: the kennel's chosen breed of the five (KennelDog)."""
    breeds = [f"{id}_breed{b}" for b in range(len(fleet.DOGS))]
    return obj(name, id=id, active=active, pos=pos, rot=(0, yaw, 0), components=[comp("KennelDog", breeds=breeds)],
               children=[obj(f"Breed{b}", id=bid, active=b == 0, components=[
                   comp("Renderer", mesh=fleet.dog_mesh(b), material="dog_coat", shadow=True)])
                   for b, bid in enumerate(breeds)])
