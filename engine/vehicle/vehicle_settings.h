#pragma once
// The vehicle package's global steering settings. The game writes them every frame while
// the countdown runs; the driving input reads them at every use, so a change takes effect
// while driving.
//   wheel set            -> steer from the on-screen wheel
//   tilt set (no wheel)  -> steer by tilting the device, where it has a tilt sensor
//   both clear           -> steer from the on-screen left and right buttons
// Keyboard and gamepad steer in every mode.
namespace engine {

struct VehicleSettings {
    static inline bool tilt = false;
    static inline bool wheel = false;
};

}  // namespace engine
