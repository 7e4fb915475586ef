#pragma once
// The ad networks the game talks to. The simulated ones are the embedded default, made from the
// settings on first use; a real provider or a test double can be plugged in instead.
#include <memory>

#include "services/ads/ad_simulation.h"
#include "services/ads/main_thread_queue.h"
#include "services/ads/network_a.h"
#include "services/ads/network_b.h"

namespace engine {
class Engine;
}

namespace services::ads {

NetworkA& network_a();
NetworkB& network_b();
// Null while other providers are plugged in.
AdSimulation* simulation();
// Where provider events wait for the main thread; drained once a frame by AdsModule.
MainThreadQueue& main_thread_queue();

// Fresh simulated networks with this behaviour; queued events are dropped.
void use_simulation(const SimConfig& config);
void use_providers(std::shared_ptr<NetworkA> a, std::shared_ptr<NetworkB> b);
// A new application start: queued events dropped, and the simulated networks made again from
// the settings at their next use (a run loads its settings after its start).
void reset();

// Adds the module that runs the simulation clock and drains the queue, once per engine.
void install(engine::Engine& engine);

}  // namespace services::ads
