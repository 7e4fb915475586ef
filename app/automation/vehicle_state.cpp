/*
 * Builds the JSON answers about vehicles and steering from the live engine, reading state without
 * changing it. vehicles_state walks scenes, then their active controllers, and vehicle_json turns
 * each one into an object with wheel_json filling its wheel entries. steering_state asks
 * engine::Driving instead and needs no vehicle.
 */
#include "app/automation/vehicle_state.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/vehicle/driving_input.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"

namespace app::automation {

namespace {
// Paired with wheel_state(i) by index, so a changed wheel order in the controller needs the same
// change here.
constexpr const char* kWheelNames[engine::VehicleController::kWheelCount] = {"front_left", "front_right", "rear_left",
                                                                           "rear_right"};

json wheel_json(const engine::WheelState& w, const char* name) {
    return {{"wheel", name},         {"grounded", w.grounded}, {"skidding", w.skidding},
            {"grip", w.grip},        {"steering", w.steering}, {"suspension", w.suspension}};
}

json vehicle_json(const engine::VehicleController& v) {
    json wheels = json::array();
    for (int i = 0; i < engine::VehicleController::kWheelCount; ++i) wheels.push_back(wheel_json(v.wheel_state(i), kWheelNames[i]));
    const engine::DrivingActions& a = v.last_actions();
    return {{"object", v.game_object().path()}, {"speed", v.forward_speed()}, {"throttle", a.throttle},
            {"brake", a.brake},                {"steer", a.steer},           {"handbrake", a.handbrake},
            {"wheels", wheels}};
}

// Buttons leaves the switch and shares the last return, so a value without a case of its own also
// reads "buttons".
const char* source_name(engine::SteeringSource source) {
    switch (source) {
        case engine::SteeringSource::Wheel: return "wheel";
        case engine::SteeringSource::Tilt: return "tilt";
        case engine::SteeringSource::Buttons: break;
    }
    return "buttons";
}
}  // namespace

// Destroyed controllers, and those on destroyed objects, are passed over; with no vehicle left the
// answer is an empty array, not null.
json vehicles_state(Session& s) {
    json out = json::array();
    for (engine::Scene* scene : s.engine.scenes().scenes())
        for (engine::VehicleController* v : engine::VehicleController::active_ones(*scene))
            if (!v->destroyed() && !v->game_object().destroyed()) out.push_back(vehicle_json(*v));
    return out;
}

json steering_state(Session& s) {
    const engine::Driving driving = engine::Driving::of(s.engine);
    const std::optional<float> tilt = driving.tilt_steer();
    // The test is on the optional, not its number: a tilt of 0 is written as 0.
    return {{"wheel", driving.steering().wheel},
            {"tilt", driving.steering().tilt},
            {"source", source_name(driving.steering_source())},
            {"tilt_steer", tilt ? json(*tilt) : json()}};
}

}  // namespace app::automation
