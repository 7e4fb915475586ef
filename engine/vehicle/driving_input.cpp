#include "engine/vehicle/driving_input.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/vehicle/driving_controls.h"
#include "engine/vehicle/vehicle_settings.h"

namespace engine {

void DrivingInput::set_keyboard(const DrivingKeys& keys) { devices().keys = keys; }
void DrivingInput::set_gamepad(const DrivingActions& pad) { devices().pad = pad; }
void DrivingInput::set_tilt(std::optional<float> steer) { devices().tilt = steer; }

std::optional<float> DrivingInput::tilt_steer() {
    if (devices().tilt) return devices().tilt;
    const std::optional<Vec3>& gravity = Input::get().tilt();
    if (!gravity || glm::length(*gravity) < 1e-3f) return std::nullopt;
    const float full_lock = std::sin(glm::radians(30.f));
    return std::clamp(gravity->x / glm::length(*gravity) / full_lock, -1.f, 1.f);
}

SteeringSource DrivingInput::steering_source() {
    if (VehicleSettings::wheel) return SteeringSource::Wheel;
    // Tilt chosen on a device without the sensor: the buttons still work.
    if (VehicleSettings::tilt && tilt_steer()) return SteeringSource::Tilt;
    return SteeringSource::Buttons;
}

namespace {
// The keyboard and the gamepad as the input module sees them this frame, through the bindings.
DrivingActions from_devices() {
    const Input& in = Input::get();
    const auto held = [&](Action action) { return in.held(action) ? 1.f : 0.f; };
    DrivingActions a;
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

bool DrivingInput::controls_take_touch() {
    const auto& controls = devices().controls;
    return std::any_of(controls.begin(), controls.end(), [](const DrivingControl* c) { return c->takes_touch(); });
}

bool DrivingInput::device_handbrake() { return from_devices().handbrake || devices().keys.handbrake || devices().pad.handbrake; }

DrivingActions DrivingInput::read() {
    const SteeringSource source = steering_source();
    DrivingActions a = from_devices();
    const bool tilting = source == SteeringSource::Tilt;
    // Looked at only when a device has something to say: a touch-only frame asks the UI nothing.
    if ((!idle(a) || tilting) && !controls_take_touch()) {
        a = {};
    } else if (tilting) {
        a.steer += *tilt_steer();
    }
    a.throttle += float(devices().keys.up) - float(devices().keys.down) + devices().pad.throttle;
    a.steer += float(devices().keys.right) - float(devices().keys.left) + devices().pad.steer;
    a.brake += devices().pad.brake;
    a.handbrake = a.handbrake || devices().keys.handbrake || devices().pad.handbrake;
    for (const DrivingControl* c : devices().controls) c->contribute(a, source);
    a.throttle = std::clamp(a.throttle, -1.f, 1.f);
    a.steer = std::clamp(a.steer, -1.f, 1.f);
    a.brake = std::clamp(a.brake, 0.f, 1.f);
    return a;
}

void DrivingInput::add(DrivingControl& control) {
    auto& controls = devices().controls;
    if (std::find(controls.begin(), controls.end(), &control) == controls.end()) controls.push_back(&control);
}
void DrivingInput::remove(DrivingControl& control) { std::erase(devices().controls, &control); }

}  // namespace engine
