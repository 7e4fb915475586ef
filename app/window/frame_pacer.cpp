/*
 * Paces frames by keeping the time the next one is due and sleeping until then; both times come
 * from the injected clock, in seconds.
 */
#include "app/window/frame_pacer.h"

#include <chrono>
#include <thread>

namespace app {

namespace {
constexpr double kFallbackHz = 60;
}

FramePacer::FramePacer(double fps, Now now, Sleep sleep)
    : period_(fps > 0 ? 1 / fps : 0), now_(std::move(now)), sleep_(std::move(sleep)) {}

FramePacer::FramePacer(double fps)
    : FramePacer(
          fps,
          [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); },
          [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }) {}

void FramePacer::wait() {
    if (period_ <= 0) return;
    double now = now_();
    // A negative due time means no frame has been paced yet: the first is due at once and does not
    // sleep.
    if (due_ < 0) due_ = now;
    if (now < due_) {
        sleep_(due_ - now);
        // Read again because a sleep may overrun, and the lateness check below needs the real
        // time.
        now = now_();
    }
    // Late by more than a frame: due from now, not in a burst to catch up.
    due_ = now - due_ > period_ ? now + period_ : due_ + period_;
}

double frame_cap(int setting, int display_refresh_hz) {
    if (setting > 0) return setting;
    if (setting == 0) return 0;
    return display_refresh_hz > 0 ? display_refresh_hz : kFallbackHz;
}

}  // namespace app
