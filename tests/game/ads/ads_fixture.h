/*
 * Sets up the ad tests: simulated networks are installed, a scene is loaded, and start() then
 * creates the initializer that brings up the ads manager. Tests advance time in frames of 0.05 s,
 * steer the networks through sim() and judge the outcome by the simulated screen, the banners and
 * the log. Network settings different from config() have to be installed before start().
 */
#pragma once
// A running engine with fresh simulated networks and a fresh coordinator, stepped in fixed frames.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/prefs/prefs.h"
#include "engine/time/clock.h"
#include "game/ads/ads_manager.h"
#include "game/ads/initialize_ads_manager.h"
#include "services/ads/networks.h"

namespace game::test {

class AdsFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.05f;
    static constexpr double kLatency = 0.2;

    AdsFixture() {
        services::ads::use_simulation(config());
        engine.scenes().set_build_list({{"Boot", {}}, {"Menu", {}}});
        engine.scenes().load_now(0);
    }

    static services::ads::SimConfig config() {
        services::ads::SimConfig c;
        // Both networks share the same timings, so one wait serves for either.
        c.a.latency_seconds = c.b.latency_seconds = kLatency;
        c.a.video_seconds = c.b.video_seconds = 2;
        c.interstitial_seconds = 2;
        c.b_placements = {"video", "rewardedVideo"};
        return c;
    }

    // The first scene's initializer with test identifiers; runs its first frame.
    AdsManager& start(const std::string& game_id = "test-game-000") {
        auto& init = engine.scenes().current()->create_object("Init").add_component<InitializeAdsManager>();
        init.myAdmobAppID = "test-app-000";
        init.myAdmobBannerID1 = "test-banner-000";
        init.myAdmobBannerID2 = "test-rect-000";
        init.myAdmobIntersID = "test-inters-000";
        init.myAdmobRewardedID = "test-rewarded-000";
        init.myOrbitGameID = game_id;
        // The initializer does its work in a frame, so one has to run before Instance() is used.
        step();
        return AdsManager::Instance();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.run_frame(kFrame);
    }
    // Rounds to whole frames: 2.5 s gives 50.
    void run(double seconds) { step(static_cast<int>(seconds / kFrame + 0.5)); }
    // The latency plus two spare frames, 0.3 s or 6 frames, so that the answer has arrived and
    // been handled.
    void let_ads_load() { run(kLatency + 2 * kFrame); }

    // Dereferences the simulation pointer, so it needs the networks installed by the constructor.
    services::ads::AdSimulation& sim() { return *services::ads::simulation(); }
    nlohmann::json state() { return sim().state(); }
    nlohmann::json screen() { return state()["screen"]; }
    std::string screen_kind() {
        auto s = screen();
        // The simulation reports a null screen while nothing is displayed.
        return s.is_null() ? "none" : s["kind"].get<std::string>();
    }
    std::vector<services::ads::PlaceholderKind> visible_banners() {
        std::vector<services::ads::PlaceholderKind> out;
        for (const auto& p : sim().placeholders(1280, 720)) out.push_back(p.kind);
        return out;
    }
    static int count_lines(const std::string& text) {
        int n = 0;
        // Adds 1 for a line whose whole text matches; a partial match does not count.
        for (const auto& l : engine::log::lines()) n += l.text == text;
        return n;
    }
    static bool has_line(engine::log::Level level, const std::string& text) {
        for (const auto& l : engine::log::lines())
            if (l.level == level && l.text == text) return true;
        return false;
    }

    engine::Engine engine;
};

}  // namespace game::test
