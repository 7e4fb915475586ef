#pragma once
// What every simulated ad object shares: the behaviour settings, the fill dice, the full-screen
// slot, and the way events are raised (on this thread, or on a provider thread on purpose).
#include <functional>
#include <random>
#include <string_view>

#include "services/ads/sim_config.h"
#include "services/ads/sim_screen.h"

namespace services::ads {

struct SimContext {
    explicit SimContext(SimConfig c) : config(std::move(c)), rng(config.seed) {}

    SimConfig config;
    std::mt19937 rng;
    SimScreen screen;

    bool roll_fill(double fill);
    // Runs `raise_event` on a provider thread when the event is listed as a background one;
    // the thread is joined at once, so the order of events stays fixed.
    void raise(std::string_view event, const std::function<void()>& raise_event) const;
};

// A load in flight, counted down in unscaled time.
struct LoadSlot {
    enum class Status { Idle, Loading, Loaded, NoFill };
    Status status = Status::Idle;
    double seconds_left = 0;

    bool loading() const { return status == Status::Loading; }
    bool loaded() const { return status == Status::Loaded; }
    // Starts a load unless one is in flight or a fill is already waiting.
    void start(double latency);
    // True in the tick the load completes; the caller then rolls the fill.
    bool tick(double dt);
};

std::string_view status_name(LoadSlot::Status status);

}  // namespace services::ads
