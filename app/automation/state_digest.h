#pragma once
// One hash of what a run has come to: the pose and motion of every rigid body, the shared game
// state (as the console's "state" reads it), the scene, the frame and game time, the stored
// preferences and the analytics rows added since the run began. Two runs that end with the same
// digest ended in the same state.
#include <string>

namespace engine {
class Engine;
}

namespace app::automation {

// Notes the analytics rows already stored (earlier runs), which the digest leaves out.
void mark_run_start();
std::string state_digest(engine::Engine& engine);
// Logs "State digest: <hex>" and returns the hex.
std::string log_state_digest(engine::Engine& engine);

}  // namespace app::automation
