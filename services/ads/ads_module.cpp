/*
 * Ticks the simulated networks before draining, so events posted during the tick reach their
 * handlers in the same frame.
 */
#include "services/ads/ads_module.h"

#include "engine/time/clock.h"
#include "services/ads/networks.h"

namespace services::ads {

void AdsModule::input(engine::Engine&) {
    if (AdSimulation* sim = simulation()) sim->tick(engine::Time::unscaled_delta());
    main_thread_queue().drain();
}

}  // namespace services::ads
