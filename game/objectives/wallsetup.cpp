/*
 * Clears the kinematic flag on each listed brick whose reference still resolves, and registers the
 * list and the release operation.
 */
#include "game/objectives/wallsetup.h"

namespace game {

void Wallsetup::Enableallbricks() {
    for (const auto& brick : Allbricks)
        if (engine::Rigidbody* body = brick.get()) body->set_kinematic(false);
}

ENGINE_REFLECT(Wallsetup, engine::Behaviour) {
    r.field("Allbricks", &Wallsetup::Allbricks).operation("Enableallbricks", &Wallsetup::Enableallbricks);
}

}  // namespace game
