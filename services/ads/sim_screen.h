#pragma once
// The one full-screen slot of the simulated networks: an interstitial or video card with a
// countdown and a close button. It stays until its countdown runs out or the console ends it.
#include <functional>
#include <optional>
#include <string>

#include "services/ads/sim_config.h"

namespace services::ads {

enum class CardKind { Interstitial, RewardedVideo, Video };

struct Card {
    CardKind kind = CardKind::Video;
    std::string network;    // "a" or "b"
    std::string placement;  // network A's ad unit, network B's placement
    std::string label;
    double seconds_left = 0;
    Outcome when_time_runs_out = Outcome::Finished;
    std::function<void(Outcome)> on_end;
    std::function<void()> on_click;  // the player taps the ad and leaves the game
};

class SimScreen {
public:
    bool busy() const { return card_.has_value(); }
    const Card* card() const { return card_ ? &*card_ : nullptr; }

    // False (and nothing shown) while another card is on screen.
    bool open(Card card);
    void tick(double unscaled_dt);
    // Ends the card on screen as `outcome`; false when there is none.
    bool end(Outcome outcome);
    bool click();
    void clear() { card_.reset(); }

private:
    std::optional<Card> card_;
};

}  // namespace services::ads
