/*
 * Resets by assigning in place, so the header's reference aliases stay bound.
 */
#include "game/state/shared_state.h"

namespace game::state {

void reset() { shared = Shared{}; }

}  // namespace game::state
