#pragma once
// The simulated networks as one piece: both providers, the shared full-screen slot, the clock
// that moves loads and countdowns on (unscaled time, so ads load while the game is paused),
// and the controls the automation console calls.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "services/ads/placeholder.h"
#include "services/ads/sim_config.h"
#include "services/ads/simulated_network_a.h"
#include "services/ads/simulated_network_b.h"

namespace services::ads {

class AdSimulation {
public:
    explicit AdSimulation(SimConfig config);

    const std::shared_ptr<SimulatedNetworkA>& network_a() const { return a_; }
    const std::shared_ptr<SimulatedNetworkB>& network_b() const { return b_; }
    const SimConfig& config() const { return ctx_->config; }

    void tick(double unscaled_dt);

    // Console controls. The changes hold for loads and shows from now on.
    void set_fill(Provider provider, double fill);  // clamped to 0..1
    void set_outcome(Provider provider, Outcome outcome);
    void set_latency(Provider provider, double seconds);
    // End the full-screen ad on screen: watched to the end, skipped, or closed by its button.
    // False when nothing is on screen.
    bool finish_video();
    bool skip_video();
    bool close_video();
    bool click_video();  // the player taps the ad and leaves the game
    // A press released at (x, y), screen pixels from the top-left: on the close button of the
    // card on screen, once it shows, it ends the card as its countdown would.
    bool press(float x, float y, float screen_w, float screen_h);

    // A full-screen card is on screen: it takes every key while it shows.
    bool full_screen_shown() const { return ctx_->screen.busy(); }

    // Everything the console lists: both providers and the card on screen.
    nlohmann::json state() const;
    // What the window draws this frame: banner strips first, then the full-screen card.
    std::vector<Placeholder> placeholders(float screen_w, float screen_h) const;

private:
    ProviderSim& provider(Provider p) { return p == Provider::A ? ctx_->config.a : ctx_->config.b; }

    std::shared_ptr<SimContext> ctx_;
    std::shared_ptr<SimulatedNetworkA> a_;
    std::shared_ptr<SimulatedNetworkB> b_;
};

}  // namespace services::ads
