/*
 * Loads the shipped scenes into an engine of its own and drives them by button presses, menu
 * commands and stored preferences. The constructor prepares the ad simulation, the settings and
 * the build list, so start_menu must run before lookups by path can find the menu's objects. Those
 * lookups go through obj, which reads the live scene, and time advances through step and run.
 * Preferences meant to shape the menu's start have to be set before start_menu; calling it again
 * reloads the scene and keeps what was stored.
 */
#pragma once
// The shipped menu scene "newsp" (and the scenes around it) loaded from assets/, with a fresh
// store, fresh simulated ad networks and analytics, stepped in fixed frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/build_list.h"
#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "engine/platform/system.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/frontend/menucontroller.h"
#include "game/gameplay/game_controller.h"
#include "game/state/shared_state.h"
#include "services/ads/networks.h"
#include "services/analytics/analytics.h"

namespace game::test {

class MenuFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60;
    static constexpr int kMenuIndex = 1;

    MenuFixture() {
        services::ads::use_simulation(services::ads::SimConfig{});
        engine::settings::load(std::string(SIRENHOUND_ASSETS_DIR) + "/settings.json");
        engine::system::set_url_sink([this](const std::string& url) { opened.push_back(url); });
        // Success gives a false result here. EXPECT reports a failure without leaving the
        // constructor, so the test body still runs.
        EXPECT_FALSE(engine::content::install_build_list(engine.scenes(), SIRENHOUND_ASSETS_DIR));
    }

    // Enters the menu scene and runs its first frame.
    void start_menu() {
        engine.scenes().load_now(kMenuIndex);
        step();
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.run_frame(kFrame);
    }
    // Rounds to the nearest whole frame: 0.05 s divided by the float frame length comes out just
    // under 3, and without the added 0.5 the cast would run 2 frames.
    void run(double seconds) { step(static_cast<int>(seconds / kFrame + 0.5)); }

    // A missing path fails the test but still returns a real object, MenuManager, so the caller's
    // reference holds and the test can go on. The scene must therefore contain a MenuManager.
    engine::GameObject& obj(const std::string& path) {
        engine::GameObject* o = engine.scenes().find_path(path);
        if (!o) ADD_FAILURE() << "no object " << path;
        return o ? *o : *engine.scenes().find_path("MenuManager");
    }
    bool shown(const std::string& path) { return obj(path).active_in_hierarchy(); }
    Menucontroller& menu() { return *obj("MenuManager").get_component<Menucontroller>(); }
    void command(const std::string& name) { menu().Button_string(name); }
    // Presses a button as the player would; false when it cannot be pressed.
    bool press(const std::string& path) { return obj(path).get_component<engine::Button>()->click(); }
    std::string text(const std::string& path) { return obj(path).get_component<engine::Text>()->text; }
    int pref(const std::string& key) { return engine::prefs::get_int(key); }
    void set_pref(const std::string& key, int value) { engine::prefs::set_int(key, value); }
    // Which entries of a showroom list are shown ("Showroom/Cars/Truck", 6 -> {2}).
    std::vector<int> shown_entries(const std::string& prefix, int count) {
        std::vector<int> out;
        for (int i = 0; i < count; ++i)
            if (shown(prefix + std::to_string(i))) out.push_back(i);
        return out;
    }
    std::vector<int> trucks_shown() { return shown_entries("Showroom/Cars/Truck", 6); }
    std::vector<int> dogs_shown() { return shown_entries("Showroom/Dogs/Dog", 5); }
    // Level numbers count from 1, unlike truck and dog entries. The interactable flag is read
    // directly, so the result does not depend on the level panel being open.
    std::vector<int> enabled_levels() {
        std::vector<int> out;
        for (int n = 1; n <= 10; ++n)
            if (obj("Canvas/LevelSelect/Buttons/Level" + std::to_string(n)).get_component<engine::Button>()->interactable)
                out.push_back(n);
        return out;
    }

    static constexpr const char* kMain = "Canvas/MainMenu";
    static constexpr const char* kGarage = "Canvas/Garage";
    static constexpr const char* kKennel = "Canvas/Kennel";
    static constexpr const char* kPaint = "Canvas/Paint";
    static constexpr const char* kLevels = "Canvas/LevelSelect";
    static constexpr const char* kSettings = "Canvas/Settings";
    static constexpr const char* kQuit = "Canvas/QuitConfirm";
    static constexpr const char* kLoading = "Canvas/Loading";

    engine::Engine engine;
    std::vector<std::string> opened;  // addresses handed to the browser
};

}  // namespace game::test
