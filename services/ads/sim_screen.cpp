/*
 * Manages the single full-screen card from opening to its end. The countdown, the close button and
 * the console all finish in end(), which frees the slot and then reports the outcome.
 */
#include "services/ads/sim_screen.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace services::ads {

namespace {
// An interstitial can be shut after a second; a plain video after two, as a skip.
constexpr double kInterstitialCloseDelay = 1;
constexpr double kVideoCloseDelay = 2;

// Finds the word anywhere, ignoring case, so "myRewardedVideo" matches. Only the placement is
// lowered, so the word itself must stay lower-case.
bool names_reward(std::string_view placement) {
    constexpr std::string_view word = "rewarded";
    return std::search(placement.begin(), placement.end(), word.begin(), word.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           }) != placement.end();
}
}  // namespace

bool Card::rewarded() const { return kind == CardKind::RewardedVideo || names_reward(placement); }

std::optional<double> Card::close_delay() const {
    // Checked before rewarded(), so an interstitial keeps its close button even if its placement
    // contains "rewarded".
    if (kind == CardKind::Interstitial) return kInterstitialCloseDelay;
    if (rewarded()) return std::nullopt;
    return kVideoCloseDelay;
}

bool SimScreen::open(Card card) {
    if (card_) return false;
    card_ = std::move(card);
    // Without this the new card would inherit the last one's time and could be closable at once.
    shown_ = 0;
    return true;
}

void SimScreen::tick(double dt) {
    if (!card_) return;
    card_->seconds_left -= dt;
    shown_ += dt;
    if (card_->seconds_left <= 0) end(card_->when_time_runs_out);
}

bool SimScreen::end(Outcome outcome) {
    if (!card_) return false;
    // Off the screen before the handler runs: it may open the next card.
    Card ended = std::move(*card_);
    // Moving from the card leaves the optional engaged, so without the reset open() would still
    // refuse a card from the handler.
    card_.reset();
    if (ended.on_end) ended.on_end(outcome);
    return true;
}

bool SimScreen::closable() const {
    // shown_ keeps its value after a card ends, so the slot has to be tested first.
    const auto delay = card_ ? card_->close_delay() : std::nullopt;
    return delay && shown_ >= *delay;
}

bool SimScreen::close() {
    if (!closable()) return false;
    return end(card_->when_time_runs_out);
}

// A click leaves the card up and its countdown running.
bool SimScreen::click() {
    if (!card_) return false;
    if (card_->on_click) card_->on_click();
    return true;
}

}  // namespace services::ads
