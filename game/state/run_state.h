#pragma once
// The game's share of the run's state: the shared static fields and the ad coordinator. A run
// or a test makes its run state with it: engine::RunState run(game::add_run_state);
namespace engine {
class RunState;
}

namespace game {

// Adds the services' resets, then the game's own.
void add_run_state(engine::RunState& run);

}  // namespace game
