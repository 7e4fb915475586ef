/*
 * Stands in for an ad network inside the process: each ad object carries a load slot that tick()
 * counts down, and a fill roll then settles it as loaded or not filled. Loaded banners are
 * reported as placeholders to draw, while interstitials and the rewarded video open a card on the
 * screen held by the shared SimContext. The rewarded video also raises events through that
 * context, and its card's callbacks bring the outcome back to it. Callers start each load
 * themselves and keep the returned pointer for as long as they want the ad.
 */
#include "services/ads/simulated_network_a.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "services/ads/banner_layout.h"

#include "engine/platform/log.h"

namespace services::ads {

// Sizes in density-independent points; a 720-pixel-high screen draws them one to one.
ScreenRect banner_rect(BannerSize size, AdPosition position, float screen_w, float screen_h) {
    // The shorter side sets the scale, so portrait and landscape give the same size. A 1920 by
    // 1080 screen gives 1.5, which makes the 320 by 50 banner 480 by 75.
    const float scale = std::min(screen_w, screen_h) / 720.f;
    const float w = (size == BannerSize::Banner ? 320.f : 300.f) * scale;
    const float h = (size == BannerSize::Banner ? 50.f : 250.f) * scale;
    switch (position) {
        // A rect starts at its top left corner and y grows downwards, so the right and bottom
        // positions subtract the banner's own size: on 1280 by 720, a 300 by 250 rectangle at
        // BottomRight starts at 980, 470.
        case AdPosition::TopLeft: return {0, 0, w, h};
        case AdPosition::TopRight: return {screen_w - w, 0, w, h};
        case AdPosition::BottomRight: return {screen_w - w, screen_h - h, w, h};
    }
    // A position that matches no case falls back to the top left corner, as position_name() does
    // with its text.
    return {0, 0, w, h};
}

namespace {
constexpr const char* kNoFill = "No fill";

std::string_view position_name(AdPosition p) {
    switch (p) {
        case AdPosition::TopLeft: return "top_left";
        case AdPosition::TopRight: return "top_right";
        case AdPosition::BottomRight: return "bottom_right";
    }
    return "top_left";
}

void log_sim(const std::string& text) { engine::log::debug("Network A (test mode): " + text); }

// Finishes a load that ran out its latency: filled or not, by the configured fill rate.
bool complete_load(LoadSlot& slot, SimContext& ctx, double dt) {
    // The roll is made when the latency has run out, not at the request, so a fill rate changed in
    // between still counts. True means that the load has ended, not that it was filled; callers
    // look at the slot for that.
    if (!slot.tick(dt)) return false;
    slot.status = ctx.roll_fill(ctx.config.a.fill) ? LoadSlot::Status::Loaded : LoadSlot::Status::NoFill;
    return true;
}

// Objects only the network still holds can no longer be shown or changed.
template <class T>
void drop_unreferenced(std::vector<std::shared_ptr<T>>& items) {
    // A count of 1 is the list's own reference. Another shared_ptr kept anywhere else would hold
    // the ad in the list.
    std::erase_if(items, [](const std::shared_ptr<T>& item) { return item.use_count() == 1; });
}
}  // namespace

// Loading, showing and destroying are tracked apart, and visible() combines them: a banner hidden
// while it loads still fills, and appears at the next show(). Destroying is final, as load() and
// show() then have no effect.
struct SimulatedNetworkA::SimBanner : BannerView {
    SimBanner(std::shared_ptr<SimContext> c, std::string unit, BannerSize s, AdPosition p)
        : ctx(std::move(c)), unit_id(std::move(unit)), size(s), position(p) {}

    void load(const AdRequest&) override {
        if (!destroyed) slot.start(ctx->config.a.latency_seconds);
    }
    void show() override { shown = !destroyed; }
    void hide() override { shown = false; }
    void destroy() override {
        // The slot keeps its status here, so state() may still report a destroyed banner as
        // loaded; visible() tests the flag for that reason.
        destroyed = true;
        shown = false;
    }
    bool visible() const { return shown && slot.loaded() && !destroyed; }

    std::shared_ptr<SimContext> ctx;
    std::string unit_id;
    BannerSize size;
    AdPosition position;
    LoadSlot slot;
    bool shown = true;  // a new banner appears as soon as it loads
    bool destroyed = false;
};

// Gives one show per load and raises no events, so the caller polls is_loaded() and calls load()
// again after a show.
struct SimulatedNetworkA::SimInterstitial : InterstitialAd {
    SimInterstitial(std::shared_ptr<SimContext> c, std::string unit) : ctx(std::move(c)), unit_id(std::move(unit)) {}

    void load(const AdRequest&) override {
        if (!destroyed) slot.start(ctx->config.a.latency_seconds);
    }
    bool is_loaded() const override { return slot.loaded() && !destroyed; }
    void show() override {
        if (!is_loaded()) {
            log_sim("interstitial " + unit_id + " is not ready");
            return;
        }
        // The outcome is fixed, since the configured one applies to rewarded videos, and the two
        // empty callbacks mean that nothing is told when the card ends.
        Card card{CardKind::Interstitial, "a", unit_id, "Network A test interstitial", ctx->config.interstitial_seconds,
                  Outcome::Finished, {}, {}};
        // The fill is used up only after the screen has taken the card, so a refused show() can be
        // tried again without a new load.
        if (!ctx->screen.open(std::move(card))) {
            log_sim("interstitial not shown: another ad is on screen");
            return;
        }
        slot.status = LoadSlot::Status::Idle;  // shown once only
    }
    void destroy() override {
        destroyed = true;
        slot.status = LoadSlot::Status::Idle;
    }

    std::shared_ptr<SimContext> ctx;
    std::string unit_id;
    LoadSlot slot;
    bool destroyed = false;
};

// A single object serves all units, so unit_id is the one from the latest load(). It must be owned
// by a shared_ptr, because show() and raise() call shared_from_this().
struct SimulatedNetworkA::SimRewardedVideo : RewardedVideoAd {
    explicit SimRewardedVideo(std::shared_ptr<SimContext> c) : ctx(std::move(c)) {}

    void load(const AdRequest&, const std::string& unit) override {
        unit_id = unit;
        slot.start(ctx->config.a.latency_seconds);
    }
    bool is_loaded() const override { return slot.loaded(); }

    void show() override {
        if (!slot.loaded()) {
            log_sim("rewarded video is not ready");
            return;
        }
        // Asked before the slot is touched, so a refused show keeps its fill. The failure path
        // below uses up the fill as well, though it opens no card.
        if (ctx->screen.busy()) {
            log_sim("rewarded video not shown: another ad is on screen");
            return;
        }
        slot.status = LoadSlot::Status::Idle;  // a fill plays once
        // A configured failure raises closed alone, without opening, started or rewarded.
        if (ctx->config.a.outcome == Outcome::Failed) {
            raise("closed", closed, AdEventArgs{});
            return;
        }
        // The context owns the screen and the video owns a share of the context, so a strong
        // pointer in the card would close a cycle. With a weak one, a callback that comes after
        // the video is gone does nothing.
        std::weak_ptr<SimRewardedVideo> self = std::static_pointer_cast<SimRewardedVideo>(shared_from_this());
        Card card{CardKind::RewardedVideo, "a", unit_id, "Network A test rewarded video", ctx->config.a.video_seconds,
                  ctx->config.a.outcome,
                  [self](Outcome o) {
                      if (auto v = self.lock()) v->end(o);
                  },
                  [self] {
                      if (auto v = self.lock()) v->raise("left_application", v->left_application, AdEventArgs{});
                  }};
        ctx->screen.open(std::move(card));
        raise("opening", opening, AdEventArgs{});
        raise("started", started, AdEventArgs{});
    }

    // A finished video raises rewarded and closed once each, in the order the configuration picks;
    // any other outcome raises closed with no reward.
    void end(Outcome outcome) {
        if (outcome != Outcome::Finished) {
            raise("closed", closed, AdEventArgs{});
            return;
        }
        if (ctx->config.reward_after_close) raise("closed", closed, AdEventArgs{});
        raise("rewarded", rewarded, ctx->config.reward);
        if (!ctx->config.reward_after_close) raise("closed", closed, AdEventArgs{});
    }

    // Each finished load raises one of the two events, in the tick where its latency runs out;
    // other ticks raise nothing.
    void tick(double dt) {
        if (!complete_load(slot, *ctx, dt)) return;
        if (slot.loaded()) raise("loaded", loaded, AdEventArgs{});
        else raise("failed_to_load", failed_to_load, AdFailedToLoadArgs{kNoFill});
    }

    // The callable shares ownership of the video, which keeps the event member alive while
    // handlers run. It holds args by reference, and callers pass temporaries, so it may run only
    // while this call lasts.
    template <class Args>
    void raise(std::string_view name, const AdEvent<RewardedVideoAd, Args>& event, const Args& args) {
        auto self = shared_from_this();
        ctx->raise(name, [&event, self, &args] { event.raise(self, args); });
    }

    std::shared_ptr<SimContext> ctx;
    std::string unit_id;
    LoadSlot slot;
};

// ctx_ is declared before rewarded_ and so is set first; the video must be built from ctx_, as
// context has been moved from by then.
SimulatedNetworkA::SimulatedNetworkA(std::shared_ptr<SimContext> context)
    : ctx_(std::move(context)), rewarded_(std::make_shared<SimRewardedVideo>(ctx_)) {}

SimulatedNetworkA::~SimulatedNetworkA() = default;

// Loads and shows do not wait for this; the flag is kept for state().
void SimulatedNetworkA::initialize(const std::string& app_id) {
    initialized_ = true;
    app_id_ = app_id;
    log_sim("initialised with application " + app_id);
}

std::shared_ptr<BannerView> SimulatedNetworkA::create_banner(const std::string& unit_id, BannerSize size,
                                                             AdPosition position) {
    // The list and the caller share the banner. Once the caller lets go of it, the next tick()
    // removes it, even if it was on screen.
    banners_.push_back(std::make_shared<SimBanner>(ctx_, unit_id, size, position));
    return banners_.back();
}

std::shared_ptr<InterstitialAd> SimulatedNetworkA::create_interstitial(const std::string& unit_id) {
    interstitials_.push_back(std::make_shared<SimInterstitial>(ctx_, unit_id));
    return interstitials_.back();
}

std::shared_ptr<RewardedVideoAd> SimulatedNetworkA::rewarded_video() { return rewarded_; }

void SimulatedNetworkA::tick(double dt) {
    // Dropping comes first, so an ad that nobody holds uses up no fill roll.
    drop_unreferenced(banners_);
    drop_unreferenced(interstitials_);
    for (auto& b : banners_) {
        // A banner strip that found no fill asks again, as a refresh would.
        if (b->slot.status == LoadSlot::Status::NoFill && !b->destroyed) {
            // The new load also counts this tick's dt, so misses follow each other about one
            // latency apart. Interstitials and the rewarded video get no such retry.
            b->slot.status = LoadSlot::Status::Idle;
            b->slot.start(ctx_->config.a.latency_seconds);
        }
        complete_load(b->slot, *ctx_, dt);
    }
    for (auto& i : interstitials_) complete_load(i->slot, *ctx_, dt);
    rewarded_->tick(dt);
}

// Appends to out without clearing it, and works out the rects from the size given on each call, so
// they follow a resized screen.
void SimulatedNetworkA::banner_placeholders(float w, float h, std::vector<Placeholder>& out) const {
    for (const auto& b : banners_) {
        if (!b->visible()) continue;
        const bool small = b->size == BannerSize::Banner;
        Placeholder p;
        p.kind = small ? PlaceholderKind::Banner : PlaceholderKind::Rectangle;
        p.rect = banner_rect(b->size, b->position, w, h);
        p.label = small ? "Network A test banner" : "Network A test rectangle";
        out.push_back(std::move(p));
    }
}

// Ads that nobody holds stay listed until the next tick() drops them.
nlohmann::json SimulatedNetworkA::state() const {
    nlohmann::json banners = nlohmann::json::array();
    for (const auto& b : banners_)
        banners.push_back({{"unit_id", b->unit_id},
                           {"size", b->size == BannerSize::Banner ? "banner" : "medium_rectangle"},
                           {"position", position_name(b->position)},
                           {"load", status_name(b->slot.status)},
                           {"shown", b->shown},
                           {"destroyed", b->destroyed},
                           {"visible", b->visible()}});
    nlohmann::json interstitials = nlohmann::json::array();
    for (const auto& i : interstitials_)
        interstitials.push_back(
            {{"unit_id", i->unit_id}, {"load", status_name(i->slot.status)}, {"destroyed", i->destroyed}});
    return {{"initialized", initialized_},
            {"app_id", app_id_},
            {"fill", ctx_->config.a.fill},
            {"latency", ctx_->config.a.latency_seconds},
            {"outcome", outcome_name(ctx_->config.a.outcome)},
            {"banners", banners},
            {"interstitials", interstitials},
            {"rewarded_video", {{"unit_id", rewarded_->unit_id}, {"load", status_name(rewarded_->slot.status)}}}};
}

}  // namespace services::ads
