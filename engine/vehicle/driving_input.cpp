/*
 * Merges the keyboard, gamepad, tilt, scripted state and on-screen controls into one set of
 * actions. Driving holds references to the devices, steering settings and input it works on. Its
 * read() picks the steering source, drops the real devices' share when no control would take a
 * touch, adds the scripted keys and pad, lets each control contribute, and clamps last.
 */
#include "engine/vehicle/driving_input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/vehicle/driving_controls.h"

namespace engine {

void DrivingDevices::add(DrivingControl& control) {
    if (std::find(controls.begin(), controls.end(), &control) == controls.end()) controls.push_back(&control);
}
void DrivingDevices::remove(DrivingControl& control) { std::erase(controls, &control); }

Driving Driving::of(const Engine& engine) {
    const Input* input = engine.module<Input>();
    return Driving(engine.part<DrivingDevices>(), engine.part<SteeringSettings>(), input ? *input : Input::get());
}

Driving Driving::current() {
    if (Engine::exists()) return of(Engine::get());
    return Driving(RunPart<DrivingDevices>::get(), RunPart<SteeringSettings>::get(), Input::get());
}

std::optional<float> Driving::tilt_steer() const {
    if (devices_.tilt) return devices_.tilt;
    const std::optional<Vec3>& gravity = input_.tilt();
    // Almost no gravity gives no direction, and would mean dividing by nearly zero below.
    if (!gravity || glm::length(*gravity) < 1e-3f) return std::nullopt;
    // The sine of 30 degrees is 0.5, so a sideways quarter of gravity gives 0.25 / 0.5, half lock.
    const float full_lock = std::sin(glm::radians(30.f));
    return std::clamp(gravity->x / glm::length(*gravity) / full_lock, -1.f, 1.f);
}

SteeringSource Driving::steering_source() const {
    // The wheel setting wins when tilt is set as well.
    if (steering_.wheel) return SteeringSource::Wheel;
    // Tilt chosen on a device without the sensor: the buttons still work.
    if (steering_.tilt && tilt_steer()) return SteeringSource::Tilt;
    return SteeringSource::Buttons;
}

namespace {
// The keyboard and the gamepad as the input module sees them this frame, through the bindings.
DrivingActions from_devices(const Input& in) {
    const auto held = [&](Action action) { return in.held(action) ? 1.f : 0.f; };
    DrivingActions a;
    // Opposite keys held together cancel to 0.
    a.throttle = held(Action::Forward) - held(Action::Reverse);
    a.steer = held(Action::Right) - held(Action::Left);
    a.handbrake = in.held(Action::Handbrake);
    const GamepadState& pad = in.gamepad();
    if (pad.connected) {
        const float stick = pad.axis(GamepadAxis::LeftX);
        a.steer += std::abs(stick) > 0.15f ? stick : 0.f;  // a resting stick drifts a little
        a.throttle += pad.axis(GamepadAxis::RightTrigger) - pad.axis(GamepadAxis::LeftTrigger);
    }
    return a;
}

bool idle(const DrivingActions& a) { return a.throttle == 0 && a.steer == 0 && a.brake == 0 && !a.handbrake; }
}  // namespace

bool Driving::controls_take_touch() const {
    const auto& controls = devices_.controls;
    return std::any_of(controls.begin(), controls.end(), [](const DrivingControl* c) { return c->takes_touch(); });
}

bool Driving::device_handbrake() const {
    return from_devices(input_).handbrake || devices_.keys.handbrake || devices_.pad.handbrake;
}

DrivingActions Driving::read() const {
    const SteeringSource source = steering_source();
    DrivingActions a = from_devices(input_);
    // Tilt counts as input even while keys and pad are idle, so it too is dropped when no control
    // would take a touch.
    const bool tilting = source == SteeringSource::Tilt;
    // Looked at only when a device has something to say: a touch-only frame asks the UI nothing.
    if ((!idle(a) || tilting) && !controls_take_touch()) {
        a = {};
    } else if (tilting) {
        // Holds a value here: steering_source() answers Tilt only when tilt_steer() has one.
        a.steer += *tilt_steer();
    }
    const DrivingKeys& keys = devices_.keys;
    const DrivingActions& pad = devices_.pad;
    a.throttle += float(keys.up) - float(keys.down) + pad.throttle;
    a.steer += float(keys.right) - float(keys.left) + pad.steer;
    a.brake += pad.brake;
    a.handbrake = a.handbrake || keys.handbrake || pad.handbrake;
    // Controls are told the source, so the steer buttons and the wheel do not both steer.
    for (const DrivingControl* c : devices_.controls) c->contribute(a, source);
    // Clamped only after every share is in: forward key 1, right trigger 1 and a held brake pedal
    // -1 sum to 1, where clamping the first two early would leave 0.
    a.throttle = std::clamp(a.throttle, -1.f, 1.f);
    a.steer = std::clamp(a.steer, -1.f, 1.f);
    a.brake = std::clamp(a.brake, 0.f, 1.f);
    return a;
}

}  // namespace engine
