#pragma once
// The stage menu's controller, on the object named "GameManager": the main panel with its
// music and sound switches, store links and quit confirmation (the back key), thirty stage
// buttons behind their lock covers, the truck panel, and the loading bar that loads "GamePlay"
// in the background.
#include <array>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/stagemenu/stage_locks.h"

namespace game {

class ManMenueManager : public engine::Behaviour {
    ENGINE_CLASS(ManMenueManager)
    using ObjectRef = engine::Ref<engine::GameObject>;

public:
    // Set by the scene file.
    ObjectRef man_panal, play_panal, stage_panal, txt_loading, btn_back;
    std::shared_ptr<engine::AudioClip> game_sound, button_sound;
    ObjectRef btn_musicON, btn_musicOFF, btn_soundON, btn_soundOFF;
    ObjectRef btn_quit, panal_menur_btn;
    engine::Ref<engine::Text> ScoreText;
    // Seconds of scaled time the bar takes from 0 to 1; scene files must give more than 0.
    float loadingTime = 0;
    engine::Ref<engine::Slider> loadingBar;
    ObjectRef loading_bar;              // unused
    engine::Ref<engine::Text> percent;  // unused
    ObjectRef bg, bacck_truck;
    ObjectRef panalStages;

    void first_frame() override;
    void frame() override;

    void play();
    void click_stage_1();
    void click_stage_2();
    void click_stage_3();
    void music_ON();
    void music_Off();
    void check_sound();
    void game_soundOn();
    void game_soundOF();
    void back_stage();
    void back();
    void quit();
    void no_quit();
    void more();
    void rateUS();
    void newTRuck();
    void newTRuck_back();
    void play_level();
    // A scene animation of the stage panel may call it; nothing else does.
    void fromNext();

    // The back-key flags and the load state, for tests and the console.
    bool menu_flag() const { return menue; }
    bool level_flag() const { return level; }
    bool buttons_flag() const { return btns; }
    bool load_started() const { return loaded; }
    int level_next() const { return LEVEL_NEXT; }

private:
    template <int N>
    void level_() {
        select_stage(N);
    }
    template <int N>
    const ObjectRef& lock_cover() const {
        return load_[N];
    }
    template <int N>
    void set_lock_cover(ObjectRef cover) {
        load_[N] = std::move(cover);
    }
    template <int... N>
    static void reflect_stages(engine::ClassBuilder<ManMenueManager>& r, std::integer_sequence<int, N...>);

    void select_stage(int stage_number);
    void click();
    void back_key();
    void run_loading_bar();
    void LockOrUnlockCheck();
    void initlizePlayerPrafrance();
    void show_score();
    void play_game();
    void LoadYourAsyncScene();
    engine::Routine stage_routine();
    engine::Routine load_routine();

    [[maybe_unused]] int level_play = 0;
    engine::Ref<engine::AudioSource> Sound_Source;  // the source on this object, found at start
    [[maybe_unused]] engine::Ref<engine::AudioSource> Sound;
    [[maybe_unused]] bool music_on = true;
    // Back-key state.
    bool menue = true;
    bool level = false;
    bool btns = true;
    [[maybe_unused]] int stage = 0;
    // Lock covers load_2 .. load_30 by stage number; entries 0 and 1 stay empty.
    std::array<ObjectRef, stagemenu::kStages + 1> load_;
    std::shared_ptr<engine::AsyncLoad> ao;  // the background load of "GamePlay"
    [[maybe_unused]] float time1 = 0;
    bool loaded = false;       // the scene load has been started
    [[maybe_unused]] bool levelBtn_on = false;
    bool ads1 = false;
    bool ads2 = false;
    int LEVEL_NEXT = 0;  // "nextLevel" as it was at start
};

}  // namespace game
