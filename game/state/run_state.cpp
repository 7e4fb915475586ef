/*
 * Registers the reset functions a run needs: the services' first, then the shared fields' and the
 * ad coordinator's.
 */
#include "game/state/run_state.h"

#include "engine/core/run_state.h"
#include "game/ads/ads_manager.h"
#include "game/state/shared_state.h"
#include "services/run/run_state.h"

namespace game {

void add_run_state(engine::RunState& run) {
    services::add_run_state(run);
    run.add(state::reset);
    run.add(AdsManager::reset_run);
}

}  // namespace game
