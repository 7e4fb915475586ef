/*
 * Collects frame times, mesh counts and view sizes during a run and turns them into one line of
 * text. The call to frame that ends the warm-up also reads the CPU clocks, and summary takes the
 * difference from there. For that difference to mean anything for the game thread, frame and
 * summary must run on the same thread, since the thread clock is the caller's own.
 */
#include "app/window/frame_stats.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace app {

namespace {
double seconds_of(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

FrameStats::CpuClock FrameStats::now() {
    return {seconds_of(CLOCK_PROCESS_CPUTIME_ID), seconds_of(CLOCK_THREAD_CPUTIME_ID)};
}

void FrameStats::frame(float seconds) {
    times_.push_back(seconds);
    if (times_.size() == kWarmUp) warm_ = now();
}

void FrameStats::drew(int meshes, engine::ViewSize view) {
    // The frame that fills the warm-up is left out too, so meshes are counted over the same number
    // of frames as summary divides by.
    if (times_.size() <= kWarmUp) return;
    meshes_ += meshes;
    ++views_[{view.width, view.height}];
}

// Walks from the slowest frame down, adding up time until the next frame would pass 1 % of the
// total; that frame sets the rate. With 1000 frames of 0.01 s and one of 0.05 s the limit is
// 0.1005 s: the long frame fits, and the result is 100 fps.
double steady_fps(std::vector<float> times) {
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    const double total = std::accumulate(times.begin(), times.end(), 0.0);
    double slow = 0;
    float worst_kept = times.back();
    for (auto it = times.rbegin(); it != times.rend(); ++it) {
        if (slow + *it > 0.01 * total) {
            worst_kept = *it;
            break;
        }
        slow += *it;
    }
    return worst_kept > 0 ? 1.0 / worst_kept : 0.0;
}

double low_fps(std::vector<float> times) {
    if (times.empty()) return 0;
    // For 100 frames this is index 95, the 96th fastest. The index stays below the size for any
    // list that is not empty.
    const auto at = times.begin() + static_cast<std::ptrdiff_t>(times.size() * 95 / 100);
    std::nth_element(times.begin(), at, times.end());
    return *at > 0 ? 1.0 / *at : 0.0;
}

std::string FrameStats::summary(double run_seconds) const {
    if (times_.size() <= kWarmUp + 1 || run_seconds <= 0) return {};
    const std::vector<float> kept(times_.begin() + kWarmUp, times_.end());
    const double total = std::accumulate(kept.begin(), kept.end(), 0.0);
    const CpuClock end = now();
    // The clocks were read as frame kWarmUp began; every frame after it has ended by now.
    const double frames = static_cast<double>(kept.size() + 1);
    std::pair<int, int> view{0, 0};
    long most = 0;
    // On a tie the first size in map order wins, which is the narrower one.
    for (const auto& [size, count] : views_)
        if (count > most) {
            most = count;
            view = size;
        }
    char line[400];
    std::snprintf(line, sizeof line,
                  "Window: %zu frames in %.2f s; after the first %zu, %.1f fps on average, steady %.0f fps, "
                  "5th percentile %.0f fps; "
                  "CPU %.2f ms a frame (game thread %.2f ms), %.0f ms a second; %.0f meshes drawn a frame; 3D view at %dx%d",
                  times_.size(), run_seconds, kWarmUp, static_cast<double>(kept.size()) / total, steady_fps(kept), low_fps(kept),
                  (end.process - warm_.process) * 1000 / frames, (end.thread - warm_.thread) * 1000 / frames,
                  (end.process - warm_.process) * 1000 / total, static_cast<double>(meshes_) / static_cast<double>(kept.size()),
                  view.first, view.second);
    return line;
}

}  // namespace app
