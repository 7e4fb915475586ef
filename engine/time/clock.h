#pragma once
// Game time: the frame clock with its scaled and unscaled frame time and the global time scale.
// The clock is the run's (engine/run/run_context.h); Time is the design's name for it.
#include <cstdint>

#include "engine/platform/run_part.h"

namespace engine {

struct Clock {
    float delta = 0;  // scaled time step of the current frame (0 while the time scale is 0)
    float unscaled_delta = 0;
    float scale = 1;
    double now = 0;  // scaled and unscaled time since the run began
    double unscaled_now = 0;
    std::uint64_t frame = 0;

    // Negative scales count as 0; a value that is not a number is refused with a log line.
    void set_scale(float scale);
    // The frame loop's side: the step is sampled when the frame begins, so every script of a
    // frame sees the same value; a scale set meanwhile is seen from the next frame on.
    void begin_frame(float unscaled_dt);
};

class Time {
public:
    static float delta() { return clock().delta; }
    static float unscaled_delta() { return clock().unscaled_delta; }
    static float scale() { return clock().scale; }
    static void set_scale(float scale) { clock().set_scale(scale); }
    static double now() { return clock().now; }
    static double unscaled_now() { return clock().unscaled_now; }
    static std::uint64_t frame() { return clock().frame; }
    static void begin_frame(float unscaled_dt) { clock().begin_frame(unscaled_dt); }

    static Clock& clock() { return RunPart<Clock>::get(); }
};

}  // namespace engine
