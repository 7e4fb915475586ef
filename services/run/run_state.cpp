/*
 * Registers the resets of the ad networks and analytics with the engine's run state.
 */
#include "services/run/run_state.h"

#include "engine/core/run_state.h"
#include "services/ads/networks.h"
#include "services/analytics/analytics.h"

namespace services {

void add_run_state(engine::RunState& run) {
    run.add(ads::reset);
    run.add(analytics::reset);
}

}  // namespace services
