#pragma once
// Game time: the frame clock with its scaled and unscaled frame time and the global time scale.
#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled time step of the current frame (0 while the time scale is 0). Sampled when the
    // frame begins, so every script of a frame sees the same value.
    static float delta() { return delta_; }
    static float unscaled_delta() { return unscaled_delta_; }
    // The global time scale. A change is seen by delta() from the next frame on.
    static float scale() { return scale_; }
    // Negative scales count as 0; a value that is not a number is refused with a log line.
    static void set_scale(float scale);
    // Scaled and unscaled time since the run began.
    static double now() { return now_; }
    static double unscaled_now() { return unscaled_now_; }
    static std::uint64_t frame() { return frame_; }

    // The frame loop's side.
    static void begin_frame(float unscaled_dt);
    static void reset();

private:
    static inline float delta_ = 0;
    static inline float unscaled_delta_ = 0;
    static inline float scale_ = 1;
    static inline double now_ = 0;
    static inline double unscaled_now_ = 0;
    static inline std::uint64_t frame_ = 0;
};

}  // namespace engine
