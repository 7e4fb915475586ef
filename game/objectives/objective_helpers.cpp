/*
 * Both helpers accept a missing part: an object without a rigid body, or a null controller, simply
 * leaves them nothing to do.
 */
#include "game/objectives/objective_helpers.h"

#include "engine/physics/rigidbody.h"
#include "game/gameplay/game_controller.h"

namespace game {

void set_kinematic(engine::GameObject& obj, bool kinematic) {
    if (auto* body = obj.get_component<engine::Rigidbody>()) body->set_kinematic(kinematic);
}

void stop_countdown(GameController* gc) {
    if (!gc) return;
    gc->starttime = false;
    show(gc->HUD, false);
}

}  // namespace game
