/*
 * Turns held fingers into driving actions. The base class keeps the list of pointer ids and calls
 * grabbed(), dragged() and released() on the first finger, each movement and the last release; the
 * pedals, buttons and wheel turn that state into their share in contribute(). An active control
 * stands in the driving devices' list, which holds plain pointers, so deactivation, detaching and
 * destruction all call hide().
 */
#include "engine/vehicle/driving_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/core/world_limits.h"
#include "engine/time/clock.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace engine {

ENGINE_REFLECT(DrivingControl, engine::Behaviour) {}

// No release_all() here: by now the derived part is gone, and released() would reach only the base
// version.
DrivingControl::~DrivingControl() { hide(); }

void DrivingControl::activity_changed(bool active) {
    if (active) {
        // Leaves the earlier list first, as the current devices may be others than last time.
        hide();
        shown_in_ = &Driving::current().devices();
        shown_in_->add(*this);
    } else {
        release_all();  // a hidden control lets go of its fingers
        hide();
    }
}

void DrivingControl::detaching() {
    release_all();
    hide();
}

void DrivingControl::hide() {
    if (shown_in_) shown_in_->remove(*this);
    shown_in_ = nullptr;
}

bool DrivingControl::takes_touch() const {
    if (!active_and_enabled()) return false;
    const RectTransform* rect = game_object().get_component<RectTransform>();
    if (!rect || !Engine::exists()) return true;
    Vec2 lo, hi;
    rect->screen_bounds(lo, hi);
    return UiModule::handler_at(Engine::get().scenes(), (lo + hi) * 0.5f) == this;
}

void DrivingControl::pointer_down(int pointer) {
    if (!active_and_enabled()) return;
    // Called before the id is added: the wheel's grabbed() reads angle(), which counts the spring
    // back only while pressed() is false.
    if (!pressed()) grabbed();
    if (std::find(pointers_.begin(), pointers_.end(), pointer) == pointers_.end()) pointers_.push_back(pointer);
}

void DrivingControl::on_pointer_drag(const PointerEvent& e) {
    if (!e.over_press_target && !follows_finger_off()) {
        // Once let go, the finger's later drags are ignored, even back over the button, since its
        // id is off the list.
        pointer_up(e.pointer_id);
    } else {
        pointer_drag(e.pointer_id, e.delta);
    }
}

void DrivingControl::pointer_drag(int pointer, const Vec2& delta) {
    if (std::find(pointers_.begin(), pointers_.end(), pointer) != pointers_.end()) dragged(delta);
}

void DrivingControl::pointer_up(int pointer) {
    const bool was = pressed();
    std::erase(pointers_, pointer);
    if (was && !pressed()) released();
}

void DrivingControl::release_all() {
    const bool was = pressed();
    pointers_.clear();
    if (was) released();
}

ENGINE_REFLECT(PedalButton, engine::DrivingControl) { r.field("pedal", &PedalButton::pedal); }

void PedalButton::contribute(DrivingActions& actions, SteeringSource) const {
    if (pressed()) actions.throttle += pedal == Accelerate ? 1.f : -1.f;
}

ENGINE_REFLECT(SteerButton, engine::DrivingControl) { r.field("direction", &SteerButton::direction); }

void SteerButton::contribute(DrivingActions& actions, SteeringSource steering) const {
    if (pressed() && steering == SteeringSource::Buttons) actions.steer += direction == Right ? 1.f : -1.f;
}

ENGINE_REFLECT(BrakeButton, engine::DrivingControl) {}

bool BrakeButton::held() const { return pressed() || (Driving::current().device_handbrake() && takes_touch()); }

void BrakeButton::contribute(DrivingActions& actions, SteeringSource) const {
    if (pressed()) actions.brake = 1;
}

ENGINE_REFLECT(SteeringWheel, engine::DrivingControl) {
    r.field("max_angle", &SteeringWheel::max_angle)
        .range(NumberRange::positive(4 * limits::kAngle))
        .field("degrees_per_pixel", &SteeringWheel::degrees_per_pixel)
        .range(NumberRange::up_to(limits::kAngle))
        .field("return_speed", &SteeringWheel::return_speed)
        .range(NumberRange::up_to(limits::kTurnRate));
}

float SteeringWheel::angle() const {
    if (pressed()) return held_angle_;
    // At 540 degrees per second, a wheel let go at 90 has come back 54 after 0.1 s and stands at
    // 36. The size stops at 0 and the sign is put back last, so it never swings past the centre.
    const float back = return_speed * float(Time::unscaled_now() - released_at_);
    const float left = std::max(std::abs(held_angle_) - back, 0.f);
    return std::copysign(left, held_angle_);
}

void SteeringWheel::dragged(const Vec2& delta) {
    // At 0.75 degrees per pixel, 40 pixels to the right add 30 degrees.
    held_angle_ = std::clamp(held_angle_ + delta.x * degrees_per_pixel, -max_angle, max_angle);
}

void SteeringWheel::grabbed() { held_angle_ = angle(); }  // caught while springing back

void SteeringWheel::released() {
    released_at_ = Time::unscaled_now();
}

void SteeringWheel::late_frame() {
    // Screen z points out of the screen: a turn to the right is negative about it.
    transform().set_local_rotation(angle_axis(-angle(), Vec3(0, 0, 1)));
}

void SteeringWheel::contribute(DrivingActions& actions, SteeringSource steering) const {
    // An angle of 90 with a max_angle of 180 steers 0.5; a max_angle of 0 would divide by zero.
    if (steering == SteeringSource::Wheel && max_angle > 0) actions.steer += angle() / max_angle;
}

}  // namespace engine
