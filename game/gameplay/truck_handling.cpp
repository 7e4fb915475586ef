/*
 * Registers a truck's two handling values with the engine's reflection.
 */
#include "game/gameplay/truck_handling.h"

namespace game {

ENGINE_REFLECT(TruckHandling, engine::Component) {
    r.field("mass", &TruckHandling::mass).field("speed", &TruckHandling::speed);
}

}  // namespace game
