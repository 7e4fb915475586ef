/*
 * Drives the stage menu frame by frame on an engine owned by the test, so that its panels, stored
 * values and log can be read between frames. A test first fills the prefs store, then calls
 * open_menu, which loads the scene and runs one frame, and only then uses menu(), shop() or
 * call(). Time moves only through step, run and back_key. Opening the menu again loads the scene
 * afresh, which lets a test run many cases in a loop, but the store and the load counter carry
 * over.
 */
#pragma once
// The stage menu scene as the game ships it (assets/scenes/stagemenu.json), in a build list
// whose "GamePlay" is a stand-in that counts its loads and holds a bare "GameManager".
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/audio/mixer.h"
#include "engine/content/scene_loader.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/stagemenu/man_menue_manager.h"
#include "game/stagemenu/truck_selection.h"

namespace game::test {

class StageMenuFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60;
    // Has to match the position of "StageMenu" in the build list below: Loading is 0, newsp 1,
    // GamePlay 2 and StageMenu 3.
    static constexpr int kStageMenuIndex = 3;

    StageMenuFixture() {
        input = &engine.add_module<engine::Input>();
        engine.add_module<engine::Mixer>();  // no device: sounds are tracked, not heard
        engine.scenes().set_build_list({{"Loading", {}},
                                        {"newsp", {}},
                                        {"GamePlay",
                                         [this](engine::Scene& s) {
                                             ++gameplay_loads;
                                             s.create_object("GameManager");
                                             return std::string();
                                         }},
                                        {"StageMenu", [](engine::Scene& s) {
                                             auto err = engine::content::SceneLoader(SIRENHOUND_ASSETS_DIR)
                                                            .load_file(s, "scenes/stagemenu.json");
                                             // A loading error becomes the builder's error text;
                                             // an empty string reports success.
                                             return err ? err->message() : std::string();
                                         }}});
    }

    // Enters the stage menu with the store as the test left it and runs its first frame.
    void open_menu() {
        engine.scenes().load_now(kStageMenuIndex);
        step();
        ASSERT_TRUE(menu_or_null()) << "the stage menu scene did not build";
    }
    void step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) engine.run_frame(dt);
    }
    // Rounds to whole frames. As a float, 1/60 is slightly too large, so 0.1 s comes to just under
    // 6 frames and would be cut to 5 without the added half.
    void run(double seconds) { step(static_cast<int>(seconds / kFrame + 0.5)); }
    // The key is down for one frame. No frame follows the release here, so it is taken in by the
    // next frame the test runs.
    void back_key() {
        input->inject_key_down(engine::kBackKey);
        step();
        input->inject_key_up(engine::kBackKey);
    }

    engine::GameObject* find(const std::string& path) { return engine.scenes().find_path(path); }
    // For paths the scene must contain; use find where an object may be absent.
    engine::GameObject& obj(const std::string& path) {
        engine::GameObject* o = find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Reads the object's own flag only, so a child can count as shown inside a hidden panel.
    bool shown(const std::string& path) { return obj(path).active_self(); }
    std::string text(const std::string& path) { return obj(path).get_component<engine::Text>()->text; }
    ManMenueManager* menu_or_null() {
        engine::GameObject* gm = find("GameManager");
        // Null also in the "GamePlay" scene, whose "GameManager" has no controller.
        return gm ? gm->get_component<ManMenueManager>() : nullptr;
    }
    ManMenueManager& menu() { return *menu_or_null(); }
    truck_selection& shop() { return *obj("Canvas/TruckPanel").get_component<truck_selection>(); }
    // An operation by the name a scene's button gives (the stage buttons have no C++ name).
    void call(engine::Component& c, const std::string& operation) {
        ASSERT_EQ(engine::call_operation(c, operation), "") << operation;
    }
    int log_count(const std::string& line) {
        int n = 0;
        for (const auto& l : engine::log::lines()) n += l.text == line;
        return n;
    }

    static std::string lock(int stage) { return "Canvas/StagePanel/Stages/Stage" + std::to_string(stage) + "/Lock"; }
    static constexpr const char* kMain = "Canvas/MainPanel";
    static constexpr const char* kStages = "Canvas/StagePanel";
    static constexpr const char* kTrucks = "Canvas/TruckPanel";
    static constexpr const char* kLoading = "Canvas/LoadingPanel";
    static constexpr const char* kQuit = "Canvas/MainPanel/QuitConfirm";
    static constexpr const char* kMenuButtons = "Canvas/MainPanel/Buttons";

    engine::Engine engine;
    engine::Input* input = nullptr;
    int gameplay_loads = 0;
};

}  // namespace game::test
