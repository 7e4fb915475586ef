// Completion, failure and the rewarded continue.
#include "engine/audio/audio_listener.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/time/clock.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/ads/ads_manager.h"
#include "game/ads/banner_sets.h"
#include "game/frontend/menucontroller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/rewards.h"
#include "game/objectives/col_scrpt.h"
#include "game/state/counters.h"
#include "game/state/pref_keys.h"
#include "services/analytics/analytics.h"

namespace game {

namespace {
// Completing this level leaves the stored progress as it was.
constexpr int kLastLevel = 10;
constexpr float kContinueThreshold = 15.f;
constexpr float kContinueBonus = 40.f;

// An unset reference counts as not shown, and only the object's own flag is read, not its
// parents'.
bool shown(const engine::Ref<engine::GameObject>& obj) { return obj && obj->active_self(); }
}  // namespace

// FailDelay and CompleteDelay leave the offer out, since their panels may come while it is still
// up; Fail_lvl and pausable count it.
bool GameController::end_panel_shown(bool with_offer) const {
    return shown(Complete_panel) || shown(Pause_panel) || shown(Fail_panel) || (with_offer && shown(rewarded_panel));
}

bool GameController::failing() const { return shown(rewarded_panel) || shown(Fail_panel); }

bool GameController::pausable() const { return (opening_ || starttime) && !end_panel_shown(true); }

void GameController::Complete_lvl() {
    const int level = Menucontroller::Current_level;
    engine::AudioListener::set_volume(0);
    // Stored progress never goes down: replaying level 3 with 5 stored keeps 5.
    if (level >= engine::prefs::get_int(keys::levels) && level != kLastLevel) engine::prefs::set_int(keys::levels, level);
    state::add_to_counter(keys::gamecoins, kCoinsPerLevel);
    services::analytics::send("level_complete", {{"level_index", level}});
    // The panel comes from CompleteDelay 0.1 seconds later, while the banners and the ad are asked
    // for at once.
    invoke("CompleteDelay", 0.1f);
    ad_delay();
}

void GameController::ad_delay() {
    AdsManager& ads = AdsManager::Instance();
    show_panel_banners(ads);
    ads.ShowOrbitAds();
}

void GameController::comad_delay() { ad_delay(); }

void GameController::Compl_delay() {
    AdsManager& ads = AdsManager::Instance();
    show_panel_banners(ads);
    ads.ShowInterstitial();
}

void GameController::CompleteDelay() {
    // A pause, fail or completion panel already up keeps its place, and time is then not stopped
    // here.
    if (end_panel_shown(false)) return;
    show(Complete_panel, true);
    show(Dogcanvas, false);
    engine::Time::set_scale(0);
}

void GameController::Fail_lvl() {
    // Repeated failures end here while the offer or another panel is up, so the first one stands.
    if (end_panel_shown(true)) return;
    show(rewarded_panel, true);
    show(Dogcanvas, false);
    // With the clock flag down, pausable no longer holds for the drive; RewardedContinue raises it
    // again.
    starttime = false;
    show(HUD, false);
    show_fail_notice();
}

void GameController::Rewarded_close() {
    engine::AudioListener::set_volume(0);
    AdsManager::Instance().ShowInterstitial();
    // The offer stays up until FailDelay swaps it for the fail panel.
    invoke("FailDelay", 0.1f);
}

void GameController::FailDelay() {
    // The offer must not count here: it is normally still showing, and counting it would keep the
    // fail panel from ever replacing it.
    if (end_panel_shown(false)) return;
    show(Fail_panel, true);
    show(Dogcanvas, false);
    show(nointernetconnection, false);
    show(rewarded_panel, false);
    show_panel_banners(AdsManager::Instance());
}

void GameController::RewardedContinue() {
    show(rewarded_panel, false);
    engine::GameObject* t = truck();
    // The last checkpoint of this level, or the level's start when none was passed yet (or the
    // one remembered belongs to a scene that is gone).
    engine::Transform* back_to = colScrpt::LastCheckpoint.get();
    // The checkpoint is remembered in a static, which outlives a level, so its scene is compared
    // before its position is used.
    if (!back_to || &back_to->game_object().scene() != &scene()) back_to = level_start();
    if (t && back_to) {
        // A truck with a vehicle controller is moved through it; one without has its transform set
        // directly.
        if (auto* vehicle = t->get_component<engine::VehicleController>())
            vehicle->place(back_to->position(), back_to->rotation());
        else {
            t->transform().set_position(back_to->position());
            t->transform().set_rotation(back_to->rotation());
        }
    }
    show(Fail_panel, false);
    engine::Time::set_scale(1);
    show(HUD, true);
    starttime = true;
    // Only a nearly spent clock is topped up: 12 seconds left become 52, while 20 stay 20.
    if (Game_timing <= kContinueThreshold) Game_timing += kContinueBonus;
    // A kinematic body ignores forces, so the truck could not drive on if it were left that way.
    if (t)
        if (auto* body = t->get_component<engine::Rigidbody>()) body->set_kinematic(false);
}

}  // namespace game
