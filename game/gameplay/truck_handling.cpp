#include "game/gameplay/truck_handling.h"

#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"

namespace game {

ENGINE_REFLECT(TruckHandling, engine::Component) {
    // What the truck's own body and vehicle controller take.
    r.field("mass", &TruckHandling::mass)
        .range(engine::NumberRange::from(engine::kMinMass, engine::kMaxMass))
        .field("speed", &TruckHandling::speed)
        .range(engine::NumberRange::up_to(engine::kMaxSpeedValue));
}

}  // namespace game
