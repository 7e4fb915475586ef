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

namespace engine {

class DrivingControl;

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
};

// The design's name for them.
class DrivingInput {
public:
    static void set_keyboard(const DrivingKeys& keys);
    static void set_gamepad(const DrivingActions& pad);
    // Steering from the device's tilt, -1..1; empty where the device has no tilt sensor.
    static void set_tilt(std::optional<float> steer);
    // The tilt steering of this moment: the value set, else the input module's tilt sensor
    // (full lock at 30 degrees, the device's right side down steers right).
    static std::optional<float> tilt_steer();

    static SteeringSource steering_source();
    // The keyboard's or the gamepad's handbrake held, or the scripted one, reachable or not.
    static bool device_handbrake();
    // Whether any on-screen control would take a touch now.
    static bool controls_take_touch();
    // The merged actions of this moment, each clamped to its range.
    static DrivingActions read();
    // Drops every device state (start-up, tests). Controls stay registered.
    static void reset_devices() { devices().reset_devices(); }
    static DrivingDevices& devices() { return RunPart<DrivingDevices>::get(); }

private:
    friend class DrivingControl;
    static void add(DrivingControl& control);
    static void remove(DrivingControl& control);
};

}  // namespace engine
