/*
 * Runs both simulated networks over one SimContext, so they read the same live configuration and
 * compete for a single full-screen slot. The setters write into that configuration, tick moves
 * loads and then the card on screen, and the video controls and press act on the card. state and
 * placeholders only read, giving the console and the window their view of the moment.
 */
#include "services/ads/ad_simulation.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace services::ads {

namespace {
PlaceholderKind placeholder_kind(CardKind kind) {
    switch (kind) {
        case CardKind::Interstitial: return PlaceholderKind::Interstitial;
        case CardKind::RewardedVideo: return PlaceholderKind::RewardedVideo;
        case CardKind::Video: return PlaceholderKind::Video;
    }
    // Reached only by a value outside the enumerators. Leaving out a default case lets compilers
    // warn when a new kind is not handled.
    return PlaceholderKind::Video;
}

std::string_view card_kind_name(CardKind kind) {
    switch (kind) {
        case CardKind::Interstitial: return "interstitial";
        case CardKind::RewardedVideo: return "rewarded_video";
        case CardKind::Video: return "video";
    }
    return "video";
}
}  // namespace

// ctx_ must stay declared before a_ and b_ in the class: members are initialized in declaration
// order, and both networks are built from it.
AdSimulation::AdSimulation(SimConfig config)
    : ctx_(std::make_shared<SimContext>(std::move(config))),
      a_(std::make_shared<SimulatedNetworkA>(ctx_)),
      b_(std::make_shared<SimulatedNetworkB>(ctx_)) {}

// The networks go before the screen, so a card opened during their tick already loses this frame's
// time. A negative step counts as zero, so no countdown can grow.
void AdSimulation::tick(double dt) {
    if (dt < 0) dt = 0;
    a_->tick(dt);
    b_->tick(dt);
    ctx_->screen.tick(dt);
}

void AdSimulation::set_fill(Provider p, double fill) { provider(p).fill = std::clamp(fill, 0.0, 1.0); }
void AdSimulation::set_outcome(Provider p, Outcome outcome) { provider(p).outcome = outcome; }
// A latency of -2 becomes 0, which lets a load complete at its next tick.
void AdSimulation::set_latency(Provider p, double seconds) { provider(p).latency_seconds = std::max(0.0, seconds); }

// These three choose the outcome themselves, whereas close() and the countdown use the card's own
// when_time_runs_out.
bool AdSimulation::finish_video() { return ctx_->screen.end(Outcome::Finished); }
bool AdSimulation::skip_video() { return ctx_->screen.end(Outcome::Skipped); }
bool AdSimulation::close_video() { return ctx_->screen.end(Outcome::ClosedNoReward); }
bool AdSimulation::click_video() { return ctx_->screen.click(); }

// A tenth of the shorter side keeps the button the same size in both orientations: at 1920x1080 it
// is 108 pixels wide and starts at x = 1812.
ScreenRect close_button_rect(float w, float h) {
    const float button = std::min(w, h) / 10.f;
    return {w - button, 0, button, button};
}

// The size must be the one given to placeholders, or the tested area differs from the drawn
// button. The edges count as hits.
bool AdSimulation::press(float x, float y, float w, float h) {
    if (!ctx_->screen.closable()) return false;
    const ScreenRect r = close_button_rect(w, h);
    if (x < r.x || x > r.x + r.w || y < r.y || y > r.y + r.h) return false;
    return ctx_->screen.close();
}

nlohmann::json AdSimulation::state() const {
    // Stays JSON null while no card shows, so the "screen" key is present either way.
    nlohmann::json screen = nullptr;
    if (const Card* c = ctx_->screen.card())
        screen = {{"kind", card_kind_name(c->kind)},
                  {"network", c->network},
                  {"placement", c->placement},
                  {"label", c->label},
                  {"seconds_left", c->seconds_left}};
    return {{"network_a", a_->state()}, {"network_b", b_->state()}, {"screen", screen}};
}

std::vector<Placeholder> AdSimulation::placeholders(float w, float h) const {
    std::vector<Placeholder> out;
    a_->banner_placeholders(w, h, out);
    if (const Card* c = ctx_->screen.card()) {
        const double shown = ctx_->screen.seconds_shown();
        Placeholder p;
        p.kind = placeholder_kind(c->kind);
        p.rect = {0, 0, w, h};
        p.label = c->label;
        p.seconds_left = static_cast<float>(std::max(0.0, c->seconds_left));
        p.seconds_shown = static_cast<float>(shown);
        p.rewarded = c->rewarded();
        // An interstitial shown for 0.4 s has 0.6 s to go. A card with no close button keeps 0
        // here as well, so close_button is what tells the two apart.
        if (const auto delay = c->close_delay()) p.close_in = static_cast<float>(std::max(0.0, *delay - shown));
        if (ctx_->screen.closable()) p.close_button = close_button_rect(w, h);
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace services::ads
