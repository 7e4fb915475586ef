#include "game/state/shared_state.h"

#include "engine/platform/run_state.h"

namespace game::state {

void reset() { shared = Shared{}; }

namespace {
// The game's pieces reset after the services', which find the engine fresh.
[[maybe_unused]] const engine::RunState::Piece run_piece{engine::RunState::kLayersAbove + 1, reset};
}

}  // namespace game::state

namespace game {
void start_level(int level) { state::Current_level = level; }
}  // namespace game
