/*
 * Holds the program's one choice of ad networks and the queue their events wait in. The accessors
 * go through registry(), which builds the simulation on first use; use_simulation and
 * use_providers swap what it holds. Each swap and reset also clears the queue, so events from
 * replaced networks are not delivered.
 */
#include "services/ads/networks.h"

#include "engine/core/engine.h"
#include "engine/platform/run_state.h"
#include "engine/ui/key_focus.h"
#include "services/ads/ad_simulation.h"
#include "services/ads/ads_module.h"

namespace services::ads {

namespace {
struct Registry {
    std::unique_ptr<AdSimulation> simulation;
    std::shared_ptr<NetworkA> a;
    std::shared_ptr<NetworkB> b;
};

// Empty until the first use of a run.
Registry& slot() {
    // Created at the first call, so it is ready even if another file's static initialization gets
    // here first.
    static Registry r;
    return r;
}

Registry& registry() {
    Registry& r = slot();
    // Tests the provider, not the simulation: use_providers leaves the simulation null, and
    // testing that would overwrite the plugged-in networks.
    if (!r.a) {
        r.simulation = std::make_unique<AdSimulation>(SimConfig::from_settings());
        r.a = r.simulation->network_a();
        r.b = r.simulation->network_b();
    }
    return r;
}
}  // namespace

// Fetch the reference again after a swap or reset, since the registry then drops its share of the
// old network.
NetworkA& network_a() { return *registry().a; }
NetworkB& network_b() { return *registry().b; }
AdSimulation* simulation() { return registry().simulation.get(); }

MainThreadQueue& main_thread_queue() {
    static MainThreadQueue queue;
    return queue;
}

void use_simulation(const SimConfig& config) {
    Registry& r = registry();
    r.simulation = std::make_unique<AdSimulation>(config);
    r.a = r.simulation->network_a();
    r.b = r.simulation->network_b();
    main_thread_queue().clear();
}

void use_providers(std::shared_ptr<NetworkA> a, std::shared_ptr<NetworkB> b) {
    Registry& r = registry();
    r.simulation.reset();
    r.a = std::move(a);
    r.b = std::move(b);
    main_thread_queue().clear();
}

void reset() {
    // Uses slot() rather than registry(), which would rebuild the networks at once, before the new
    // run's settings are loaded.
    slot() = {};
    main_thread_queue().clear();
}

void install(engine::Engine& engine) {
    if (!engine.module<AdsModule>()) engine.add_module<AdsModule>();
}

namespace {
[[maybe_unused]] const engine::RunState::Piece run_piece{engine::RunState::kLayersAbove, reset};
// A full-screen card takes every key and touch while it shows.
[[maybe_unused]] const engine::RunState::Piece keys_piece{engine::RunState::kLayersAbove, [] {
    // The check itself goes through registry(), so it may be the first use that builds the
    // simulation. With other providers plugged in, simulation() is null and keys stay free.
    engine::KeyFocus::set_keys_taken([] {
        const AdSimulation* sim = simulation();
        return sim && sim->full_screen_shown();
    });
}};
}  // namespace

}  // namespace services::ads
