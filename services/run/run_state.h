#pragma once
// The services' share of the run's state: the ad networks and the analytics store.
namespace engine {
class RunState;
}

namespace services {

// Adds the resets of the ad networks and of analytics (the engine's own pieces are there already).
void add_run_state(engine::RunState& run);

}  // namespace services
