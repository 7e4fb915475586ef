#pragma once
// Every driving device turns into the same actions; the vehicle reads only the merged
// actions, never a device. On-screen controls add themselves while shown; the keyboard and
// the pad buttons (by the input module's bindings: arrows or WASD, space or A for the
// handbrake), the sticks and triggers (left stick steers, right trigger drives, left trigger
// brakes and reverses) and the device tilt come from the engine's input module. The devices
// stand in for the on-screen controls: they drive exactly while one of those would take a
// touch, so not while the controls are hidden or a panel lies over them. The set_keyboard and
// set_gamepad calls add a scripted source on top, whatever shows (tests, benchmarks).
#include <optional>
#include <vector>

#include "engine/platform/run_part.h"
#include "engine/vehicle/vehicle_settings.h"

namespace engine {

class DrivingControl;
class Engine;
class Input;

struct DrivingActions {
    float throttle = 0;  // -1..1; below 0 brakes while rolling forward, then reverses
    float brake = 0;     // 0..1
    float steer = 0;     // -1 full left .. 1 full right
    bool handbrake = false;
};

// Arrows or WASD, and the handbrake key.
struct DrivingKeys {
    bool up = false, down = false, left = false, right = false, handbrake = false;
};

// Which on-screen or device source steers, from the global settings.
enum class SteeringSource { Buttons, Wheel, Tilt };

// The devices' state and the controls on show: the run's (engine/run/run_context.h).
struct DrivingDevices {
    DrivingKeys keys;
    DrivingActions pad;
    std::optional<float> tilt;
    std::vector<DrivingControl*> controls;
    // Every device state dropped; the controls stay registered.
    void reset_devices() {
        keys = {};
        pad = {};
        tilt.reset();
    }
    // A control on show adds its share from now on, once however often it comes.
    void add(DrivingControl& control);
    void remove(DrivingControl& control);
};

// The driving parts an engine was handed, read together with its input module: the vehicles
// read their actions here and the on-screen controls show themselves here, so an engine drives
// by the devices it was handed.
class Driving {
public:
    Driving(DrivingDevices& devices, const SteeringSettings& steering, const Input& input)
        : devices_(devices), steering_(steering), input_(input) {}
    // What this engine was handed, with its input module.
    static Driving of(const Engine& engine);
    // The running engine's (what the design's names read); the run's while none runs.
    static Driving current();

    // The tilt steering of this moment: the value set, else the input module's tilt sensor
    // (full lock at 30 degrees, the device's right side down steers right); empty where the
    // device has no tilt sensor.
    std::optional<float> tilt_steer() const;
    SteeringSource steering_source() const;
    // The keyboard's or the gamepad's handbrake held, or the scripted one, reachable or not.
    bool device_handbrake() const;
    // Whether any on-screen control would take a touch now.
    bool controls_take_touch() const;
    // The merged actions of this moment, each clamped to its range.
    DrivingActions read() const;

    DrivingDevices& devices() const { return devices_; }
    const SteeringSettings& steering() const { return steering_; }

private:
    DrivingDevices& devices_;
    const SteeringSettings& steering_;
    const Input& input_;
};

// The design's name for them (what the scripts set and read).
class DrivingInput {
public:
    static void set_keyboard(const DrivingKeys& keys) { devices().keys = keys; }
    static void set_gamepad(const DrivingActions& pad) { devices().pad = pad; }
    static void set_tilt(std::optional<float> steer) { devices().tilt = steer; }
    static std::optional<float> tilt_steer() { return Driving::current().tilt_steer(); }
    static SteeringSource steering_source() { return Driving::current().steering_source(); }
    static bool device_handbrake() { return Driving::current().device_handbrake(); }
    static bool controls_take_touch() { return Driving::current().controls_take_touch(); }
    static DrivingActions read() { return Driving::current().read(); }
    // Drops every device state (start-up, tests). Controls stay registered.
    static void reset_devices() { devices().reset_devices(); }
    static DrivingDevices& devices() { return RunPart<DrivingDevices>::get(); }
};

}  // namespace engine
