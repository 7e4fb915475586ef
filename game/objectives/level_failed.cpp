/*
 * Passes a touched Fail volume and its own object to fail_level, whose choice of message depends
 * on this object's tag, then makes its own body kinematic.
 */
#include "game/objectives/level_failed.h"

#include "engine/physics/collider.h"
#include "game/gameplay/game_controller.h"
#include "game/objectives/objective_helpers.h"

namespace game {

void Levelfailed::on_contact(engine::Collider& other) {
    if (other.game_object().tag != "Fail") return;
    fail_level(GameController::gc.get(), other.game_object(), game_object());
    set_kinematic(game_object(), true);
}

ENGINE_REFLECT(Levelfailed, engine::Behaviour) {}

}  // namespace game
