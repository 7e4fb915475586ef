// The in-game commands that the gameplay scene's buttons pass to game_Buttons.
#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/platform/system.h"
#include "engine/prefs/prefs.h"
#include "engine/time/clock.h"
#include "game/ads/ads_manager.h"
#include "game/ads/banner_sets.h"
#include "game/frontend/menucontroller.h"
#include "game/gameplay/game_controller.h"
#include "game/state/pref_keys.h"

namespace game {

namespace {
// "Next" loads the menu by this name, so it does not depend on the scene's index.
constexpr const char* kMenuScene = "newsp";

// A fresh install has no "SoundStatus" yet: only a switch turned off keeps the game silent.
bool sound_off() { return engine::prefs::get_string(keys::SoundStatus) == keys::OFF; }

// With the sound switched off the volume is left as it is, so a game silenced by Pause stays
// silent.
void restore_volume_unless_sound_off() {
    if (!sound_off()) engine::AudioListener::set_volume(1);
}

engine::SceneManager& scenes() { return engine::Engine::get().scenes(); }
}  // namespace

// Pause changes the volume and the time scale through global settings, so the branches that resume
// the game or load a scene set the scale back to 1.
void GameController::game_Buttons(const std::string& command) {
    AdsManager& ads = AdsManager::Instance();
    if (command == "Pause") {
        engine::AudioListener::set_volume(0);
        show(Pause_panel, true);
        show(Dogcanvas, false);
        engine::Time::set_scale(0);
        show_panel_banners(ads);
    } else if (command == "Resume") {
        restore_volume_unless_sound_off();
        show(Pause_panel, false);
        // Pause hides this canvas in either phase, so it comes back only while isgamestart is
        // false.
        show(Dogcanvas, !state::isgamestart);
        engine::Time::set_scale(1);
        show_top_banner_alone(ads);
    } else if (command == "COntinue") {
        restore_volume_unless_sound_off();
        if (engine::system::internet_reachable()) {
            // With a connection the branch ends here; without one a notice appears and
            // Rewarded_close is called after 2 seconds.
            ads.ShowRewardBasedVideo();
            return;
        }
        show(nointernetconnection, true);
        invoke("Rewarded_close", 2.f);
    } else if (command == "Restart") {
        restore_volume_unless_sound_off();
        scenes().load(scenes().current_index());
        engine::Time::set_scale(1);
        ads.ShowInterstitial();
    } else if (command == "Home") {
        restore_volume_unless_sound_off();
        // The target is counted from the running scene: from index 3 it loads 1. Reordering the
        // scenes changes where this leads.
        scenes().load(scenes().current_index() - 2);
        engine::Time::set_scale(1);
        ads.HideAdmobBannerTop();
        ads.HideAdmobBannerRectangle();
        ads.ShowInterstitial();
    } else if (command == "Next") {
        // Read and cleared by the menu's first_frame, which then opens the level list.
        isNext = true;
        scenes().load(kMenuScene);
        engine::Time::set_scale(1);
        ads.HideAdmobBannerTop();
        restore_volume_unless_sound_off();
    } else if (command == "Skip") {
        // Below level 3 this only hides canvas3; from 3 on START_game runs first.
        if (Menucontroller::Current_level >= 3) START_game();
        show(canvas3, false);
    }
}

}  // namespace game
