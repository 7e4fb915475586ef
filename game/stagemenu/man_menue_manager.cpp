/*
 * Runs the stage menu by switching panels on and off and keeping the player's choices in the
 * preference store. A stage button stores its number and brings up the truck panel; play_level
 * then shows the loading panel, which lets frame() fill the bar until load_routine fetches the
 * gameplay scene. The flags menue and level pass between play, first_frame and back_key, and tell
 * the next back press whether to open or close the quit confirmation. Sounds of the buttons all go
 * through the one source that first_frame looks up.
 */
#include "game/stagemenu/man_menue_manager.h"

#include <string>
#include <utility>

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/world_limits.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/platform/system.h"
#include "engine/prefs/prefs.h"
#include "engine/time/clock.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/scene_refs.h"
#include "game/state/link_settings.h"
#include "game/state/pref_keys.h"

namespace game {

namespace {

constexpr const char* kGameplayScene = "GamePlay";
constexpr const char* kAdLine = "Ad";
constexpr const char* kLoadStartLine = "lllllllllllllllllll";
constexpr const char* kLoadRoutineLine = "salam0000000000000000000";

constexpr int kSoundOn = 1;
constexpr int kSoundOff = 2;

// An unset reference counts as hidden, so without man_panal the back key does nothing, and without
// txt_loading the bar stays still.
bool shown(const engine::Ref<engine::GameObject>& obj) { return obj && obj->active_self(); }

// Where `fromNext` moves the stage strip, by the stage it brings into view.
float stage_strip_shift(int stage) {
    // These are offsets added to x, not positions. Stages 9 and 10 share one stop; stages below 3
    // or above 10 leave x as it is.
    switch (stage) {
        case 3: return -754;
        case 4: return -990;
        case 5: return -1277;
        case 6: return -1477;
        case 7: return -1874;
        case 8: return -2174;
        case 9:
        case 10: return -2390;
        default: return 0;
    }
}

}  // namespace

void ManMenueManager::first_frame() {
    engine::Time::set_scale(1);
    // A waiting stage number of 2 or more opens the menu on the stage panel, with the flags as
    // play() leaves them. The key is cleared at once so that the same number does not do this
    // again at the next start; LEVEL_NEXT keeps it for fromNext.
    if (const int next = engine::prefs::get_int(keys::nextLevel); next >= 2) {
        LEVEL_NEXT = next;
        engine::prefs::set_int(keys::nextLevel, 0);
        show(stage_panal, true);
        show(man_panal, false);
        menue = false;
        level = true;
    }
    // Has to come before check_sound: a stored "off" runs game_soundOF, which clicks through this
    // source.
    Sound_Source = engine::weak(game_object().get_component<engine::AudioSource>());
    engine::system::set_sleep_timeout(engine::system::kNeverSleep);
    check_sound();
    if (engine::AudioSource* source = Sound_Source.get(); source && !source->is_playing())
        source->play_one_shot(game_sound);
    LockOrUnlockCheck();
    // Has to come before show_score, so that a new store shows the starting score of 100.
    initlizePlayerPrafrance();
    show_score();
}

void ManMenueManager::frame() {
    back_key();
    run_loading_bar();
}

// The back key opens and closes the quit confirmation on the main panel; see the flags.
void ManMenueManager::back_key() {
    // The stage and truck panels are reached with man_panal hidden, so back presses there end here
    // and leave the flags alone.
    if (!engine::Input::get().pressed(engine::Action::Back) || !shown(man_panal)) return;
    if (shown(stage_panal)) {
        show(man_panal, true);
        show(stage_panal, false);
    }
    bool handled = false;
    // Closing half of the toggle: level set and menue clear mean the confirmation was opened, or
    // the stage panel entered, since the last reset. btns goes false only to tell the next block
    // to restore the main buttons, which sets it true again in the same call.
    if (level) {
        if (!menue) {
            show(man_panal, true);
            show(play_panal, false);
            btns = false;
            menue = true;
            level = false;
        } else {
            handled = true;
        }
    }
    // The else matters: a closing press has just set menue, and a separate test would open the
    // confirmation again at once. From the starting flags, the first press opens it (menue false,
    // level true), the second closes it (menue true, level false), and the third opens it again.
    if (!btns) {
        show(btn_quit, false);
        show(panal_menur_btn, true);
        btns = true;
    } else if (!handled && menue) {
        show(btn_quit, true);
        show(panal_menur_btn, false);
        menue = false;
        level = true;
    }
}

// While the loading panel shows, the bar fills over loadingTime; past 0.9 the load starts.
void ManMenueManager::run_loading_bar() {
    engine::Slider* bar = loadingBar.get();
    if (!bar || bar->value() > 1 || !shown(txt_loading)) return;
    // With loadingTime 5 and a frame of 0.02 s the bar gains 0.004, so the load starts after about
    // 4.5 s. The step uses scaled time, and a time scale of 0 would hold the bar still.
    bar->set_value(bar->value() + engine::Time::delta() / loadingTime);
    // Later frames are past the mark as well; ads1 and ads2 keep each mark to a single log line.
    if (bar->value() > 0.05f && !ads1) {
        ads1 = true;
        engine::log::debug(kAdLine);
    }
    if (bar->value() > 0.6f && !ads2) {
        ads2 = true;
        engine::log::debug(kAdLine);
    }
    // Without the loaded flag, each further frame past 0.9 would start another load of the scene.
    if (bar->value() > 0.9f && !loaded) {
        loaded = true;
        engine::log::debug(kLoadStartLine);
        LoadYourAsyncScene();
    }
}

void ManMenueManager::click() {
    if (engine::AudioSource* source = Sound_Source.get()) source->play_one_shot(button_sound);
}

void ManMenueManager::play() {
    click();
    show(stage_panal, true);
    show(man_panal, false);
    menue = false;
    level = true;
}

void ManMenueManager::click_stage_1() {
    click();
    show(play_panal, true);
}

void ManMenueManager::click_stage_2() { click(); }

void ManMenueManager::click_stage_3() {}

// Mutes, whatever the name suggests, and leaves btn_musicOFF on show; music_Off is the way back.
// The mute falls on the source that click() plays through too.
void ManMenueManager::music_ON() {
    click();
    if (engine::AudioSource* source = Sound_Source.get()) source->set_mute(true);
    show(btn_musicOFF, true);
    show(btn_musicON, false);
}

// Unmutes, and first starts the source if it is not playing, since lifting the mute alone would
// bring no music back.
void ManMenueManager::music_Off() {
    click();
    if (engine::AudioSource* source = Sound_Source.get()) {
        if (!source->is_playing()) source->play();
        source->set_mute(false);
    }
    show(btn_musicOFF, false);
    show(btn_musicON, true);
}

// Applies the stored choice again at start. A value other than 1 or 2 leaves the listener and both
// buttons as the scene set them up.
void ManMenueManager::check_sound() {
    const int stored = engine::prefs::get_int(keys::game_sount);
    if (stored == kSoundOn) game_soundOn();
    else if (stored == kSoundOff) game_soundOF();
}

void ManMenueManager::game_soundOn() {
    engine::prefs::set_int(keys::game_sount, kSoundOn);
    engine::AudioListener::set_paused(false);
    show(btn_soundON, true);
    show(btn_soundOFF, false);
}

// Unlike music_ON, this pauses the listener rather than one source, and it is stored, so it
// outlasts the scene.
void ManMenueManager::game_soundOF() {
    click();
    engine::prefs::set_int(keys::game_sount, kSoundOff);
    engine::AudioListener::set_paused(true);
    show(btn_soundON, false);
    show(btn_soundOFF, true);
}

void ManMenueManager::back_stage() {
    click();
    show(man_panal, true);
    show(stage_panal, false);
}

// Returns to the stage list from either the truck panel or play_panal, so it hides both.
void ManMenueManager::back() {
    show(bg, true);
    click();
    show(bacck_truck, false);
    show(play_panal, false);
    show(stage_panal, true);
}

void ManMenueManager::quit() {
    click();
    engine::system::quit();
}

void ManMenueManager::no_quit() {
    click();
    show(btn_quit, false);
    show(panal_menur_btn, true);
}

void ManMenueManager::more() {
    click();
    engine::system::open_url(settings::developer_page());
}

void ManMenueManager::rateUS() {
    click();
    engine::system::open_url(settings::store_page());
}

void ManMenueManager::newTRuck() {
    show(stage_panal, false);
    show(bg, false);
    show(bacck_truck, true);
}

void ManMenueManager::newTRuck_back() {
    show(stage_panal, true);
    show(bg, true);
    show(bacck_truck, false);
}

// Starts no load itself: showing txt_loading is the signal run_loading_bar waits for on each
// frame. truck_selection::play calls this once a truck is picked.
void ManMenueManager::play_level() {
    show(txt_loading, true);
    show(bacck_truck, false);
}

// Adds to the present position, so a second call shifts the strip again. With LEVEL_NEXT 5, x
// drops by 1277; with no stage waiting at start LEVEL_NEXT is 0 and x stays.
void ManMenueManager::fromNext() {
    if (!panalStages) return;
    const float shift = stage_strip_shift(LEVEL_NEXT);
    // A strip on the canvas moves by its anchored position, anything else by its transform.
    if (auto* rect = panalStages->get_component<engine::RectTransform>()) {
        rect->anchored_position.x += shift;
        return;
    }
    engine::Transform& strip = panalStages->transform();
    const engine::Vec3 at = strip.position();
    strip.set_position({at.x + shift, at.y, 0});
}

// Every level_N operation ends up here. The number is stored before the truck panel appears, so it
// is in place well before the gameplay scene loads.
void ManMenueManager::select_stage(int stage_number) {
    engine::prefs::set_int(keys::level, stage_number);
    play_game();
}

// Only hides covers and never puts one back. Stage 1 has no cover, hence the start at 2; load_ has
// one entry more than kStages, so index 30 is in range.
void ManMenueManager::LockOrUnlockCheck() {
    for (int stage_number = 2; stage_number <= stagemenu::kStages; ++stage_number)
        if (stagemenu::stage_unlocked(stage_number)) show(load_[stage_number], false);
}

void ManMenueManager::initlizePlayerPrafrance() {
    // Tests for the key, not its value: a score spent down to 0 must not be topped up to 100
    // again.
    if (!engine::prefs::has_key(keys::un_lock)) engine::prefs::set_int(keys::un_lock, 1);
    if (!engine::prefs::has_key(keys::totalScore)) engine::prefs::set_int(keys::totalScore, 100);
}

void ManMenueManager::show_score() {
    if (engine::Text* text = ScoreText.get()) text->text = std::to_string(engine::prefs::get_int(keys::totalScore));
}

void ManMenueManager::play_game() { start_routine(stage_routine()); }

void ManMenueManager::LoadYourAsyncScene() { start_routine(load_routine()); }

// Resets the time scale to 1 because the loading bar that follows counts scaled time.
engine::Routine ManMenueManager::stage_routine() {
    engine::Time::set_scale(1);
    click();
    show(stage_panal, false);
    show(play_panal, false);
    newTRuck();
    // A co_await is what makes this function a coroutine; with none in the body it would have to
    // return a Routine itself.
    co_await engine::wait_seconds(1);
}

engine::Routine ManMenueManager::load_routine() {
    engine::log::debug(kLoadRoutineLine);
    // Kept in a member so that the load's state stays reachable between frames; the loop then
    // looks at it once a frame without blocking the menu.
    ao = engine::Engine::get().scenes().load_async(kGameplayScene);
    while (!ao->done) co_await engine::next_frame();
}

// N runs from 0 to 29: 0 gives "level_1" and no cover, 29 gives "level_30" and "load_30". Both
// arms of the conditional are compiled even for N = 0, so lock_cover<1> must stay a valid index
// into load_.
template <int... N>
void ManMenueManager::reflect_stages(engine::ClassBuilder<ManMenueManager>& r, std::integer_sequence<int, N...>) {
    // Stage N + 1: its button's operation, and (from stage 2) its lock cover.
    (r.operation("level_" + std::to_string(N + 1), &ManMenueManager::level_<N + 1>), ...);
    ((N + 1 >= 2 ? (void)r.property("load_" + std::to_string(N + 1), &ManMenueManager::lock_cover<N + 1>,
                                    &ManMenueManager::set_lock_cover<N + 1>)
                 : void()),
     ...);
}

// loadingTime is required and must be positive because run_loading_bar divides by it.
ENGINE_REFLECT(ManMenueManager, engine::Behaviour) {
    r.field("man_panal", &ManMenueManager::man_panal)
        .field("play_panal", &ManMenueManager::play_panal)
        .field("stage_panal", &ManMenueManager::stage_panal)
        .field("txt_loading", &ManMenueManager::txt_loading)
        .field("btn_back", &ManMenueManager::btn_back)
        .field("game_sound", &ManMenueManager::game_sound)
        .field("button_sound", &ManMenueManager::button_sound)
        .field("btn_musicON", &ManMenueManager::btn_musicON)
        .field("btn_musicOFF", &ManMenueManager::btn_musicOFF)
        .field("btn_soundON", &ManMenueManager::btn_soundON)
        .field("btn_soundOFF", &ManMenueManager::btn_soundOFF)
        .field("btn_quit", &ManMenueManager::btn_quit)
        .field("panal_menur_btn", &ManMenueManager::panal_menur_btn)
        .field("ScoreText", &ManMenueManager::ScoreText)
        .field("loadingTime", &ManMenueManager::loadingTime)
        .required()
        .range(engine::NumberRange::positive(engine::limits::kSeconds))
        .field("loadingBar", &ManMenueManager::loadingBar)
        .field("loading_bar", &ManMenueManager::loading_bar)
        .field("percent", &ManMenueManager::percent)
        .field("bg", &ManMenueManager::bg)
        .field("bacck_truck", &ManMenueManager::bacck_truck)
        .field("panalStages", &ManMenueManager::panalStages)
        .operation("play", &ManMenueManager::play)
        .operation("click_stage_1", &ManMenueManager::click_stage_1)
        .operation("click_stage_2", &ManMenueManager::click_stage_2)
        .operation("click_stage_3", &ManMenueManager::click_stage_3)
        .operation("music_ON", &ManMenueManager::music_ON)
        .operation("music_Off", &ManMenueManager::music_Off)
        .operation("check_sound", &ManMenueManager::check_sound)
        .operation("game_soundOn", &ManMenueManager::game_soundOn)
        .operation("game_soundOF", &ManMenueManager::game_soundOF)
        .operation("back_stage", &ManMenueManager::back_stage)
        .operation("back", &ManMenueManager::back)
        .operation("quit", &ManMenueManager::quit)
        .operation("no_quit", &ManMenueManager::no_quit)
        .operation("more", &ManMenueManager::more)
        .operation("rateUS", &ManMenueManager::rateUS)
        .operation("newTRuck", &ManMenueManager::newTRuck)
        .operation("newTRuck_back", &ManMenueManager::newTRuck_back)
        .operation("play_level", &ManMenueManager::play_level)
        .operation("fromNext", &ManMenueManager::fromNext);
    // Generates the numbered names from kStages, so a change of that count changes the operations,
    // the cover properties and the size of load_ together.
    reflect_stages(r, std::make_integer_sequence<int, stagemenu::kStages>{});
}

}  // namespace game
