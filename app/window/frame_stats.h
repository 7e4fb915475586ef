#pragma once
// What a window run's frames cost: the average and steady frame rate after the first second
// (start-up, first uploads and the GL driver's first shader builds), and the CPU time a frame
// takes, in the whole process (the software rasteriser's threads included) and on the game's
// own thread. CPU time hardly moves when other programs share the machine; the frame rate does.
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/resolution_scale.h"

namespace app {

class FrameStats {
public:
    static constexpr size_t kWarmUp = 60;

    // Once a frame, with the real time since the last one.
    void frame(float seconds);
    // The meshes the frame's 3D view drew, and the pixels it drew them at.
    void drew(int meshes, engine::ViewSize view);
    // "Window: N frames in S s; after the first 60, A fps on average, steady F fps, 5th percentile L fps; CPU P ms a
    // frame (game thread G ms), C ms a second; M meshes drawn a frame; 3D view at WxH", or empty when the run was
    // too short to tell. The view's size is the one most of those frames were drawn at.
    std::string summary(double run_seconds) const;

private:
    struct CpuClock {
        double process = 0, thread = 0;
    };
    static CpuClock now();

    std::vector<float> times_;
    CpuClock warm_{};
    long long meshes_ = 0;  // after the warm-up
    std::map<std::pair<int, int>, long> views_;  // frames after the warm-up by the view's size
};

// Steady N: frames slower than 1/N s took under 1 % of the time (times in seconds, any order).
double steady_fps(std::vector<float> times);
// The rate that 95 % of the frames reach: the frame time of the 5th percentile from the slow end.
double low_fps(std::vector<float> times);

}  // namespace app
