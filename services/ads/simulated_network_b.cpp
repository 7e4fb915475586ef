/*
 * Simulates a video ad network whose fills, delays and outcomes come from the shared context's
 * config. Initialising starts a load slot for each configured placement, and ticking turns a
 * finished wait into a fill with a new serial or into another wait. A caller takes a content
 * handle for a loaded placement and passes it to show, which uses up that fill, starts the next
 * load and opens a card on the shared screen. The card reports the result back through the
 * context.
 */
#include "services/ads/simulated_network_b.h"

#include <nlohmann/json.hpp>

#include "engine/platform/log.h"

namespace services::ads {

namespace {
void log_sim(const std::string& text) { engine::log::debug("Network B (test mode): " + text); }

// Folds four outcomes into three results: an ad closed without a reward counts as skipped, so a
// caller sees Finished only for a full view.
ShowResult result_of(Outcome outcome) {
    switch (outcome) {
        case Outcome::Finished: return ShowResult::Finished;
        case Outcome::Failed: return ShowResult::Failed;
        case Outcome::Skipped:
        case Outcome::ClosedNoReward: return ShowResult::Skipped;
    }
    return ShowResult::Skipped;
}
}  // namespace

SimulatedNetworkB::SimulatedNetworkB(std::shared_ptr<SimContext> context) : ctx_(std::move(context)) {}

bool SimulatedNetworkB::is_supported() const { return ctx_->config.b_supported; }

void SimulatedNetworkB::initialize(const std::string& game_id, bool test_mode) {
    // A second call changes nothing, so the first game id and the loads already running stay.
    // Where the network is unsupported no placement is ever created, and content() then returns
    // null for each id.
    if (initialized_ || !is_supported()) return;
    initialized_ = true;
    game_id_ = game_id;
    test_mode_ = test_mode;
    for (const auto& id : ctx_->config.b_placements) placements_[id].slot.start(ctx_->config.b.latency_seconds);
    log_sim("initialised with game " + game_id);
}

std::shared_ptr<PlacementContent> SimulatedNetworkB::content(const std::string& placement_id) {
    auto it = placements_.find(placement_id);
    if (it == placements_.end() || !it->second.slot.loaded()) return nullptr;
    // The handle carries the serial of the current fill, which lets show() tell it from a handle
    // to an earlier fill.
    return std::make_shared<PlacementContent>(PlacementContent{placement_id, it->second.serial});
}

void SimulatedNetworkB::show(const std::shared_ptr<PlacementContent>& content, ShowResultHandler on_result) {
    auto it = content ? placements_.find(content->placement_id) : placements_.end();
    // A handle is good for one fill. If it was taken at serial 1 and the placement has since
    // refilled with serial 3, the numbers differ and the show fails, even though the placement is
    // loaded.
    if (it == placements_.end() || !it->second.slot.loaded() || it->second.serial != content->serial) {
        log_sim("nothing to show for this content");
        report(on_result, ShowResult::Failed);
        return;
    }
    // Checked before the slot is touched, so a show refused here keeps its fill and the same
    // content can be tried again.
    if (ctx_->screen.busy()) {
        log_sim("video not shown: another ad is on screen");
        report(on_result, ShowResult::Failed);
        return;
    }
    // The fill is used up; the next one loads while this one plays.
    it->second.slot.status = LoadSlot::Status::Idle;
    it->second.slot.start(ctx_->config.b.latency_seconds);

    // A configured failure is answered at once without opening a card, but the fill above has
    // already been spent.
    if (ctx_->config.b.outcome == Outcome::Failed) {
        report(on_result, ShowResult::Failed);
        return;
    }
    // The card lives in the context's screen: holding the context weakly keeps the two from
    // keeping each other alive when the game quits with the video on screen.
    std::weak_ptr<SimContext> weak_ctx = ctx_;
    Card card{CardKind::Video, "b", content->placement_id, "Network B test video (" + content->placement_id + ")",
              ctx_->config.b.video_seconds,
              ctx_->config.b.outcome,
              [weak_ctx, on_result](Outcome o) {
                  // If the context is gone by the time the card ends, the result is dropped.
                  if (auto ctx = weak_ctx.lock())
                      ctx->raise("result", [&] {
                          if (on_result) on_result(result_of(o));
                      });
              },
              {}};
    ctx_->screen.open(std::move(card));
}

void SimulatedNetworkB::report(const ShowResultHandler& on_result, ShowResult result) const {
    ctx_->raise("result", [&] {
        if (on_result) on_result(result);
    });
}

void SimulatedNetworkB::tick(double dt) {
    for (auto& [id, p] : placements_) {
        if (!p.slot.tick(dt)) continue;
        if (ctx_->roll_fill(ctx_->config.b.fill)) {
            p.slot.status = LoadSlot::Status::Loaded;
            // Serials come from one counter shared by the placements and start at 1, so 0 means
            // not yet filled.
            p.serial = next_serial_++;
        } else {
            // Test mode retries an empty placement after another latency.
            p.slot.status = LoadSlot::Status::Idle;
            p.slot.start(ctx_->config.b.latency_seconds);
        }
    }
}

nlohmann::json SimulatedNetworkB::state() const {
    nlohmann::json placements = nlohmann::json::object();
    for (const auto& [id, p] : placements_) placements[id] = status_name(p.slot.status);
    return {{"supported", is_supported()},
            {"initialized", initialized_},
            {"game_id", game_id_},
            {"test_mode", test_mode_},
            {"fill", ctx_->config.b.fill},
            {"latency", ctx_->config.b.latency_seconds},
            {"outcome", outcome_name(ctx_->config.b.outcome)},
            {"placements", placements}};
}

}  // namespace services::ads
