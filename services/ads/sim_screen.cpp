#include "services/ads/sim_screen.h"

namespace services::ads {

bool SimScreen::open(Card card) {
    if (card_) return false;
    card_ = std::move(card);
    return true;
}

void SimScreen::tick(double dt) {
    if (!card_) return;
    card_->seconds_left -= dt;
    if (card_->seconds_left <= 0) end(card_->when_time_runs_out);
}

bool SimScreen::end(Outcome outcome) {
    if (!card_) return false;
    // Off the screen before the handler runs: it may open the next card.
    Card ended = std::move(*card_);
    card_.reset();
    if (ended.on_end) ended.on_end(outcome);
    return true;
}

bool SimScreen::click() {
    if (!card_) return false;
    if (card_->on_click) card_->on_click();
    return true;
}

}  // namespace services::ads
