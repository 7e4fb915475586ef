#pragma once
// The run's context: its clock and time scale, the screen, the driving devices and controls and
// the steering settings, as one object the run owns (engine/platform/run_state.h) and hands to
// what needs it: the window sets its screen, an engine is made with its parts() and hands them
// on to its modules and components. The design's static names (Time, Screen, DrivingInput,
// VehicleSettings) read the run's through the parts it binds while it lives
// (engine/platform/run_part.h); a context made beside it binds nothing.
#include "engine/render/screen.h"
#include "engine/time/clock.h"
#include "engine/vehicle/driving_input.h"
#include "engine/vehicle/vehicle_settings.h"

namespace engine {

class RunContext {
public:
    RunContext();
    ~RunContext();
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    // Back to a fresh start in place, so whatever holds a part keeps it; the driving controls
    // on show stay registered.
    void reset();

    // The current run's.
    static RunContext& current();

    // Every part, to hand to an engine.
    RunParts parts();

    Clock clock;
    ScreenSize screen;
    DrivingDevices driving;
    SteeringSettings steering;
};

}  // namespace engine
