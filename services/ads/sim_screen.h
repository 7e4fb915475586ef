#pragma once
// The one full-screen slot of the simulated networks: an interstitial or video card with a
// countdown and, where the real kind has one, a close button that shows after a delay. It
// stays until its countdown runs out, its close button is pressed or the console ends it.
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

    // A rewarded video pays for being watched to its end: it has no close button.
    bool rewarded() const;
    // How long after it opens the close button shows; empty when the card has none.
    std::optional<double> close_delay() const;
};

class SimScreen {
public:
    bool busy() const { return card_.has_value(); }
    const Card* card() const { return card_ ? &*card_ : nullptr; }
    // How long the card on screen has shown, and whether its close button shows by now.
    double seconds_shown() const { return shown_; }
    bool closable() const;

    // False (and nothing shown) while another card is on screen.
    bool open(Card card);
    void tick(double unscaled_dt);
    // Ends the card on screen as `outcome`; false when there is none.
    bool end(Outcome outcome);
    bool click();
    // The close button pressed: the card ends as its countdown would. False while it has none.
    bool close();
    void clear() { card_.reset(); }

private:
    std::optional<Card> card_;
    double shown_ = 0;
};

}  // namespace services::ads
