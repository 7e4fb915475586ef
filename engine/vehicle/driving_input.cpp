#include "engine/vehicle/driving_input.h"

#include <algorithm>

#include "engine/vehicle/driving_controls.h"
#include "engine/vehicle/vehicle_settings.h"

namespace engine {

void DrivingInput::set_keyboard(const DrivingKeys& keys) { keys_ = keys; }
void DrivingInput::set_gamepad(const DrivingActions& pad) { pad_ = pad; }
void DrivingInput::set_tilt(std::optional<float> steer) { tilt_ = steer; }

void DrivingInput::reset_devices() {
    keys_ = {};
    pad_ = {};
    tilt_.reset();
}

SteeringSource DrivingInput::steering_source() {
    if (VehicleSettings::wheel) return SteeringSource::Wheel;
    // Tilt chosen on a device without the sensor: the buttons still work.
    if (VehicleSettings::tilt && tilt_) return SteeringSource::Tilt;
    return SteeringSource::Buttons;
}

DrivingActions DrivingInput::read() {
    const SteeringSource source = steering_source();
    DrivingActions a;
    a.throttle = float(keys_.up) - float(keys_.down) + pad_.throttle;
    a.steer = float(keys_.right) - float(keys_.left) + pad_.steer;
    a.brake = pad_.brake;
    a.handbrake = keys_.handbrake || pad_.handbrake;
    if (source == SteeringSource::Tilt) a.steer += *tilt_;
    for (const DrivingControl* c : controls_) c->contribute(a, source);
    a.throttle = std::clamp(a.throttle, -1.f, 1.f);
    a.steer = std::clamp(a.steer, -1.f, 1.f);
    a.brake = std::clamp(a.brake, 0.f, 1.f);
    return a;
}

void DrivingInput::add(DrivingControl& control) {
    if (std::find(controls_.begin(), controls_.end(), &control) == controls_.end()) controls_.push_back(&control);
}
void DrivingInput::remove(DrivingControl& control) { std::erase(controls_, &control); }

}  // namespace engine
