#pragma once
// The level controller of the gameplay scene: turns the one scene into the chosen level, runs
// the countdown and steering mode, the in-game commands, completion, failure and the continue.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/gameplay/scene_refs.h"
#include "game/state/shared_state.h"

namespace game {

class dogspawn;

class GameController : public engine::Behaviour {
    ENGINE_CLASS(GameController)
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    static inline engine::Weak<GameController>& gc = state::gc;
    static inline bool& isNext = state::isNext;

    // Panels and overlays.
    ObjectRef Pause_panel, Fail_panel, Complete_panel, rewarded_panel, nointernetconnection;
    ObjectRef canvas3, HUD, Dogcanvas, nextbutton;
    // Level and actors.
    ObjectRef Levels, positions, StartPos;
    // Child i: the intro of level i + 1 (levels 3 and above), shown with the level's road for
    // its move along the road ahead. It lies inside police_envoirn, so START_game ends it.
    ObjectRef intros;
    std::vector<ObjectRef> player, playerDog, monsterdog;
    ObjectRef dummyCar, police_envoirn, city, main_cam, dog_cam;
    engine::Ref<dogspawn> dog_spawner;
    // Countdown and steering.
    float Game_timing = 0;
    // The countdown's start per level (entry level - 1), for a scene that holds every level;
    // a missing or zero entry keeps Game_timing as the scene set it.
    std::vector<float> level_timing;
    bool starttime = false;
    engine::Ref<engine::Text> timer_text;
    engine::Ref<engine::Button> steer_btn;
    std::vector<std::shared_ptr<engine::Sprite>> btnss;
    // What the offer and the fail panel say of a failure: the reason lines, and the marks that
    // show whether the video can play (a connection is needed for it).
    std::vector<engine::Ref<engine::Text>> fail_reason_texts;
    std::vector<ObjectRef> offline_marks, online_marks;

    void scene_loaded() override;
    void first_frame() override;
    void frame() override;

    void START_game();
    void btn_pressed();
    void game_Buttons(const std::string& command);
    void Complete_lvl();
    void Fail_lvl();
    void Rewarded_close();
    // Why the next failure happens ("Time's up"), told just before Fail_lvl; the first
    // reason of a failure stays, so a later one is ignored while its panels show.
    void record_fail_reason(const std::string& reason);
    // The offer or the fail panel shows: the level is being lost.
    bool failing() const;
    // The continue after a watched rewarded video, up to the banner calls (the ad coordinator
    // makes those, after its own log line).
    void RewardedContinue();

    // The truck of the chosen car index (entry 0 when the index is past the list).
    engine::GameObject* truck() const;
    // Child (level - 1) of Levels (child 0 when the level is past them).
    engine::GameObject* level_object() const;
    static std::string format_countdown(float seconds);
    // The level runs (its opening, or the drive with the clock going) and no end-of-level or
    // pause panel is up: the moments a pause makes sense.
    bool pausable() const;

private:
    void CompleteDelay();
    void FailDelay();
    void ad_delay();
    void comad_delay();
    void Compl_delay();

    void setup_level1();
    void setup_level2();
    void setup_intro();
    void end_dog_walk();
    void place_truck_at_start();
    void show_truck_dog(bool dog_phase);
    void apply_steering_mode();
    bool end_panel_shown(bool with_offer) const;
    void show_fail_notice();
    engine::Transform* level_start() const;

    bool isPressed = true;
    // From the scene's load until START_game: the dog walk or the intro.
    bool opening_ = true;
    std::string fail_reason_;
};

}  // namespace game
