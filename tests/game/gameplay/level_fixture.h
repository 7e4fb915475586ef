/*
 * Builds a gameplay scene in memory instead of loading it from assets, then hands tests a running
 * GameController. The constructor registers build as the third scene; start_level stores the
 * chosen level, truck and dog in Menucontroller's statics, loads that scene and runs a frame, and
 * each load calls build anew, so objects from an earlier start are gone. Tests then call the
 * controller through gc and look at the scene through obj and active. References from the
 * components to the scene's objects are weak, so the scene stays their owner.
 */
#pragma once
// A gameplay scene built in code: the level controller with its panels, ten levels and start
// markers, two trucks, the dogs, cameras, environments, the HUD and the fade overlay.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/platform/system.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/sprite.h"
#include "engine/time/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/ads/ads_manager.h"
#include "game/frontend/menucontroller.h"
#include "game/gameplay/fadeinout.h"
#include "game/gameplay/game_controller.h"
#include "game/objectives/dogspawn.h"
#include "game/state/shared_state.h"
#include "services/ads/networks.h"
#include "services/analytics/analytics.h"

namespace game::test {

class LevelFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60;
    static constexpr int kGameplayIndex = 2;

    LevelFixture() {
        engine::system::set_reachability_override(true);
        // List positions are the scene indices: 0 and 1 have no builder and give empty scenes, and
        // GamePlay must stay third to match kGameplayIndex.
        engine.scenes().set_build_list({{"Loading", {}}, {"newsp", {}}, {"GamePlay", [this](engine::Scene& s) {
                                            build(s);
                                            return std::string();
                                        }}});
    }

    // Loads the gameplay scene for `level` and runs its first frame.
    void start_level(int level, int car = 0, int dog = 0) {
        // The level, truck and dog reach the scene through these statics, so they must be set
        // before the load.
        Menucontroller::Current_level = level;
        Menucontroller::Current_car = car;
        Menucontroller::Current_dog = dog;
        engine.scenes().load_now(kGameplayIndex);
        step();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.run_frame(kFrame);
    }
    // Rounds to the nearest frame, so run(0.1) is 6 frames; plain truncation would lose one, as
    // the float frame length is slightly over 1/60.
    void run(double seconds) { step(static_cast<int>(seconds / kFrame + 0.5)); }

    engine::GameObject& obj(const std::string& path) {
        engine::GameObject* o = engine.scenes().find_path(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool active(const std::string& path) { return obj(path).active_in_hierarchy(); }
    // Needs a loaded gameplay scene: the handle goes empty once another scene replaces it.
    GameController& gc() { return *GameController::gc.get(); }
    engine::GameObject& truck(int i = 0) { return obj("Trucks/truck" + std::to_string(i)); }

    engine::Engine engine;
    // build copies this into the controller, so a test has to fill it before start_level. Left
    // empty, the 125.5 s set in build stand.
    std::vector<float> level_timing;  // the scene's countdown table
    // The fixture owns the sprites and shares them with the controller, so a test can compare the
    // steering image by pointer.
    std::shared_ptr<engine::Sprite> buttons_sprite = engine::Sprite::make("steer_buttons", "white", {}, {64, 64});
    std::shared_ptr<engine::Sprite> wheel_sprite = engine::Sprite::make("steer_wheel", "white", {}, {64, 64});

private:
    engine::GameObject& make(engine::Scene& s, const std::string& name, engine::GameObject* parent = nullptr) {
        return s.create_object(name, parent);
    }
    void build(engine::Scene& s) {
        auto& panels = make(s, "UI");
        // All panels start hidden, so one found active in a test was switched on after the build.
        for (const char* name : {"Pause", "Fail", "Complete", "Offer", "NoConnection", "Skip", "HUD", "DogControls"})
            make(s, name, &panels).set_active(false);
        obj_in(s, "UI/Pause").set_active(false);
        auto& next = make(s, "Next", s.find_path("UI/Complete"));
        auto& timer = make(s, "Timer", s.find_path("UI/HUD"));
        auto& timer_text = timer.add_component<engine::Text>();
        auto& steer = make(s, "Steer", s.find_path("UI/HUD"));
        steer.add_component<engine::Image>();
        auto& steer_button = steer.add_component<engine::Button>();

        auto& levels = make(s, "Levels");
        auto& positions = make(s, "Positions");
        for (int i = 1; i <= 10; ++i) {
            make(s, "Level" + std::to_string(i), &levels).set_active(false);
            auto& marker = make(s, "Start" + std::to_string(i), &positions);
            // Each level's marker has its own pose: marker 3 stands at (30, 0, 5) with a turn of 9
            // × 3 = 27 about y, which lets a test tell which level's start was used.
            marker.transform().set_position({10.f * i, 0, 5});
            marker.transform().set_rotation(engine::euler({0, 9.f * i, 0}));
        }
        auto& start_pos = make(s, "StartPos");
        start_pos.transform().set_position({-50, 0, -50});

        auto& trucks = make(s, "Trucks");
        for (int i = 0; i < 2; ++i) {
            auto& t = make(s, "truck" + std::to_string(i), &trucks);
            t.tag = "Player";
            t.add_component<engine::BoxCollider>();
            t.add_component<engine::Rigidbody>();
            t.set_active(false);
        }
        auto& dogs = make(s, "Dogs");
        for (int i = 0; i < 2; ++i) {
            auto& d = make(s, "dog" + std::to_string(i), &dogs);
            make(s, "opening", &d);
            make(s, "model", &d);
        }
        auto& monsters = make(s, "Monsters");
        for (int i = 0; i < 3; ++i) make(s, "monster" + std::to_string(i), &monsters);
        auto& dummy = make(s, "DummyCar");
        auto& police = make(s, "Police");
        auto& city = make(s, "City");
        auto& main_cam = make(s, "MainCam");
        auto& dog_cam = make(s, "DogCam");

        auto& spawner_obj = make(s, "DogSpawn");
        auto& spawner = spawner_obj.add_component<dogspawn>();
        spawner.set_enabled(false);
        auto& holder = make(s, "DogHolder");
        spawner.Dogstartpositions = engine::weak(holder);
        auto& dog_template = make(s, "DogTemplate");
        dog_template.set_active(false);
        // One hidden template serves both dog entries, so either dog index finds something to
        // spawn.
        spawner.DogsPlayers = {engine::weak(dog_template), engine::weak(dog_template)};

        auto& fade_obj = make(s, "Fade");
        auto& fade_image = make(s, "Image", &fade_obj);
        auto& fade = fade_obj.add_component<fadeinout>();
        fade.ImageFade = engine::weak(fade_image.add_component<engine::Image>());
        fade.Image_object = engine::weak(fade_image);

        auto& gm = make(s, "GameManager");
        auto& c = gm.add_component<GameController>();
        // Looks a path up in the scene under construction, so the objects it names must have been
        // made above this point.
        auto ref = [&](const char* path) { return engine::weak(s.find_path(path)); };
        c.Pause_panel = ref("UI/Pause");
        c.Fail_panel = ref("UI/Fail");
        c.Complete_panel = ref("UI/Complete");
        c.rewarded_panel = ref("UI/Offer");
        c.nointernetconnection = ref("UI/NoConnection");
        c.canvas3 = ref("UI/Skip");
        c.HUD = ref("UI/HUD");
        c.Dogcanvas = ref("UI/DogControls");
        c.nextbutton = engine::weak(next);
        c.Levels = engine::weak(levels);
        c.positions = engine::weak(positions);
        c.StartPos = engine::weak(start_pos);
        // List order is index order: start_level's car and dog values pick from these two lists,
        // so truck0 and dog0 must come first.
        c.player = {ref("Trucks/truck0"), ref("Trucks/truck1")};
        c.playerDog = {ref("Dogs/dog0"), ref("Dogs/dog1")};
        c.monsterdog = {ref("Monsters/monster0"), ref("Monsters/monster1"), ref("Monsters/monster2")};
        c.dummyCar = engine::weak(dummy);
        c.police_envoirn = engine::weak(police);
        c.city = engine::weak(city);
        c.main_cam = engine::weak(main_cam);
        c.dog_cam = engine::weak(dog_cam);
        c.dog_spawner = engine::weak(spawner);
        c.Game_timing = 125.5f;
        c.level_timing = level_timing;
        c.timer_text = engine::weak(timer_text);
        c.steer_btn = engine::weak(steer_button);
        // Indexed by the stored ControllerType: 0 shows the buttons, 1 the wheel. Swapping them
        // would break the steering checks.
        c.btnss = {buttons_sprite, wheel_sprite};
    }
    static engine::GameObject& obj_in(engine::Scene& s, const char* path) { return *s.find_path(path); }
};

}  // namespace game::test
