#pragma once
// The vehicle package's global steering settings. The game writes them every frame while
// the countdown runs; the driving input reads them at every use, so a change takes effect
// while driving.
//   wheel set            -> steer from the on-screen wheel
//   tilt set (no wheel)  -> steer by tilting the device, where it has a tilt sensor
//   both clear           -> steer from the on-screen left and right buttons
// Keyboard and gamepad steer in every mode.
// The flags are the run's (engine/run/run_context.h); VehicleSettings is the design's name.
#include "engine/platform/run_part.h"

namespace engine {

struct SteeringSettings {
    bool tilt = false;
    bool wheel = false;
};

struct VehicleSettings {
    static inline RunField<SteeringSettings, bool> tilt{&SteeringSettings::tilt};
    static inline RunField<SteeringSettings, bool> wheel{&SteeringSettings::wheel};
};

}  // namespace engine
