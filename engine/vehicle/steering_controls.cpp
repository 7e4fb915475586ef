/*
 * Shows either the steering buttons or the wheel, by the setting read anew each frame; a reference
 * that is null is skipped.
 */
#include "engine/vehicle/steering_controls.h"

#include "engine/vehicle/driving_input.h"

namespace engine {

void SteeringControls::frame() {
    const bool by_wheel = Driving::current().steering().wheel;
    if (GameObject* b = buttons.get()) b->set_active(!by_wheel);
    if (GameObject* w = wheel.get()) w->set_active(by_wheel);
}

ENGINE_REFLECT(SteeringControls, Behaviour) {
    r.field("buttons", &SteeringControls::buttons).field("wheel", &SteeringControls::wheel);
}

}  // namespace engine
