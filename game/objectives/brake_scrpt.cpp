/*
 * Polls the brake button each frame and switches the drag of the object's own body. ispressed
 * links frame and Delay: a held button brakes only while it is set, Delay clears it, and a frame
 * with the button up sets it again.
 */
#include "game/objectives/brake_scrpt.h"

#include "engine/physics/rigidbody.h"
#include "engine/vehicle/driving_controls.h"

namespace game {

namespace {
constexpr float kBrakingDrag = 2;
constexpr float kSpentDrag = 0.05f;
}  // namespace

void brakeScrpt::frame() {
    // A missing object or component counts as a button that is not held.
    const engine::BrakeButton* button = brake ? brake->get_component<engine::BrakeButton>() : nullptr;
    const bool down = button && button->held();
    if (down && ispressed) {
        set_drag(kBrakingDrag);
        // Every braking frame schedules one; they run out one by one a second later.
        invoke("Delay", 1.f);
    } else if (!down) {
        // Letting go does not touch the drag; the Delay calls still pending lower it.
        ispressed = true;
    }
}

void brakeScrpt::Delay() {
    ispressed = false;
    set_drag(kSpentDrag);
}

void brakeScrpt::set_drag(float drag) {
    if (auto* body = game_object().get_component<engine::Rigidbody>()) body->set_drag(drag);
}

ENGINE_REFLECT(brakeScrpt, engine::Behaviour) {
    r.field("brake", &brakeScrpt::brake)
        .required()
        .field("ispressed", &brakeScrpt::ispressed).operation("Delay", &brakeScrpt::Delay);
}

}  // namespace game
