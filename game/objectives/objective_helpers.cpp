/*
 * Carries out the level-ending steps for the trigger scripts, which pass in whatever controller
 * they found; with a null one these steps do nothing.
 */
#include "game/objectives/objective_helpers.h"

#include "engine/physics/rigidbody.h"
#include "game/gameplay/game_controller.h"
#include "game/objectives/fail_cause.h"

namespace game {

void set_kinematic(engine::GameObject& obj, bool kinematic) {
    if (auto* body = obj.get_component<engine::Rigidbody>()) body->set_kinematic(kinematic);
}

void stop_countdown(GameController* gc) {
    if (!gc) return;
    gc->starttime = false;
    show(gc->HUD, false);
}

void complete_level(GameController* gc) {
    if (gc && !gc->failing()) gc->Complete_lvl();
}

void fail_level(GameController* gc, const engine::GameObject& volume, const engine::GameObject& faller) {
    if (!gc) return;
    // Recorded before Fail_lvl, so the reason is in place when the failure is handled. A volume
    // without a FailCause still fails the level.
    if (const auto* cause = volume.get_component<FailCause>())
        gc->record_fail_reason(faller.tag == "Player" ? cause->truck : cause->hazard);
    gc->Fail_lvl();
}

}  // namespace game
