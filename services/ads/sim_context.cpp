/*
 * Supplies what the simulated ads share: the fill roll, the choice of thread for an event, and the
 * load countdown.
 */
#include "services/ads/sim_context.h"

#include <thread>

#include "engine/platform/target.h"

namespace services::ads {

bool SimContext::roll_fill(double fill) {
    // The certain cases return before drawing a number, so they leave the sequence for later rolls
    // untouched.
    if (fill >= 1) return true;
    if (fill <= 0) return false;
    return std::uniform_real_distribution<double>(0, 1)(rng) < fill;
}

void SimContext::raise(std::string_view event, const std::function<void()>& raise_event) const {
    if (!engine::platform::kThreads || !config.background_events.contains(event)) {
        raise_event();
        return;
    }
    std::thread provider_thread(raise_event);
    // The caller is blocked until the handlers return, so a handler that waits for the calling
    // thread would deadlock.
    provider_thread.join();
}

void LoadSlot::start(double latency) {
    if (status == Status::Loading || status == Status::Loaded) return;
    status = Status::Loading;
    seconds_left = latency;
}

bool LoadSlot::tick(double dt) {
    if (status != Status::Loading) return false;
    seconds_left -= dt;
    // The status is still Loading here. The caller must set Loaded or NoFill, or the next tick
    // reports completion again.
    return seconds_left <= 0;
}

std::string_view status_name(LoadSlot::Status status) {
    switch (status) {
        case LoadSlot::Status::Idle: return "idle";
        case LoadSlot::Status::Loading: return "loading";
        case LoadSlot::Status::Loaded: return "loaded";
        case LoadSlot::Status::NoFill: return "no_fill";
    }
    return "idle";
}

}  // namespace services::ads
