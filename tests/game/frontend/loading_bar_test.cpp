/*
 * Runs the loading bar frame by frame in a small engine and checks that it fills with scaled time,
 * writes its percentage and one ad line on the way, and hands over to the menu once it reaches 1.
 * Loading scene 0 builds a fresh bar, and `frames_to_menu` then advances the engine until scene 1
 * is current. The tests observe the slider, the text, the count of menu builds and the engine's
 * log. The last test checks the loading time's lower limit without running a frame.
 */
#include "game/frontend/loading_bar.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/log.h"
#include "engine/time/clock.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

// The trailing space belongs to the text: `ad_lines` compares whole lines, so a trimmed copy would
// count none.
constexpr const char* kAdLine = "Ad1 at inital ";

// The loading scene at index 0 (bar, percentage, script) and a menu at index 1 that counts
// how often it is built.
class LoadingBarTest : public ::testing::Test {
protected:
    // The builders are only stored here and run when their scene loads. Until `load_now(0)` the
    // pointers are null; after it they belong to the scene just built, so read them only while
    // that scene is current.
    LoadingBarTest() {
        eng.scenes().set_build_list({{"Loading", [this](engine::Scene& s) {
                                          auto& root = s.create_object("Loading");
                                          slider = &s.create_object("Bar", &root).add_component<engine::Slider>();
                                          text = &s.create_object("Percent", &root).add_component<engine::Text>();
                                          text->text = "editor";
                                          bar = &root.add_component<game::LoadingBar>();
                                          bar->loadingTime = loading_time;
                                          bar->loadingBar = engine::weak(slider);
                                          bar->percent = engine::weak(text);
                                          return std::string();
                                      }},
                                     {"newsp", [this](engine::Scene&) {
                                          ++menu_builds;
                                          return std::string();
                                      }}});
    }
    // The time scale is shared by the whole process, so it is put back even when an assertion ends
    // a test early.
    ~LoadingBarTest() override { engine::Time::set_scale(1); }

    // Frames until the menu is the current scene; -1 when it never is within `limit`.
    int frames_to_menu(float dt, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            eng.run_frame(dt);
            if (eng.scenes().current_index() == 1) return frame;
        }
        return -1;
    }
    long ad_lines() const {
        auto lines = engine::log::lines();
        return std::count_if(lines.begin(), lines.end(), [](const engine::log::Line& l) { return l.text == kAdLine; });
    }

    engine::Engine eng;
    float loading_time = 3;
    engine::Slider* slider = nullptr;
    engine::Text* text = nullptr;
    game::LoadingBar* bar = nullptr;
    int menu_builds = 0;
};

TEST_F(LoadingBarTest, ThreeSecondsAtThirtyFramesFillsInNinetyFramesAndAsksForTheMenuOnce) {
    eng.scenes().load_now(0);
    EXPECT_EQ(text->text, "editor");  // written first in the first frame
    eng.run_frame(1.f / 30);
    EXPECT_EQ(text->text, "1%");
    // 3 s at 30 frames a second is 90 frames, so the first one adds 1/90, about 1.1%, which is
    // shown as 1%.
    EXPECT_NEAR(slider->value(), 1.f / 90, 1e-6);

    // The ad line comes once, in the frame where the bar first passes 0.7.
    float before = slider->value();
    int frames = 1;
    // 0.7 of 90 frames is 63, so the line is due at about frame 63 or 64, and the limit of 80 only
    // stops a bar that never writes it. `before` keeps the value of the frame before the line, so
    // the two checks below enclose the crossing.
    while (ad_lines() == 0 && frames < 80) {
        before = slider->value();
        eng.run_frame(1.f / 30);
        ++frames;
    }
    EXPECT_LE(before, 0.7f);
    EXPECT_GT(slider->value(), 0.7f);
    EXPECT_EQ(text->text, std::to_string(std::lround(slider->value() * 100)) + "%");

    const int frame = frames_to_menu(1.f / 30, 40);
    ASSERT_GT(frame, 0);
    EXPECT_NEAR(frames + frame, 90, 1);  // float sums may move it by one frame
    // Further frames would expose a second request for the menu as another build.
    for (int i = 0; i < 10; ++i) eng.run_frame(1.f / 30);
    EXPECT_EQ(menu_builds, 1);
    EXPECT_EQ(ad_lines(), 1);
}

TEST_F(LoadingBarTest, ABarThatStepsPastOneStillLoadsTheMenu) {
    eng.scenes().load_now(0);
    eng.run_frame(0.001f);
    slider->set_max_value(2);  // a wider bar steps over 1 instead of stopping at it
    slider->set_value(0.99f);
    // Adds 0.1 / 3, about 0.033, taking the bar from 0.99 to about 1.023 without ever equalling 1.
    // The menu must be current after this single frame.
    eng.run_frame(0.1f);
    EXPECT_EQ(eng.scenes().current_index(), 1);
    EXPECT_EQ(menu_builds, 1);
}

TEST_F(LoadingBarTest, TimeScaleZeroHoldsTheBar) {
    eng.scenes().load_now(0);
    engine::Time::set_scale(0);
    // 200 frames are more than 6 s, over twice the loading time, so only the zero scale can keep
    // the menu away.
    EXPECT_EQ(frames_to_menu(1.f / 30, 200), -1);
    EXPECT_EQ(slider->value(), 0.f);
    engine::Time::set_scale(1);
    EXPECT_GT(frames_to_menu(1.f / 30, 100), 0);
}

TEST_F(LoadingBarTest, EachVisitWritesTheAdLineAgain) {
    for (int visit = 1; visit <= 2; ++visit) {
        eng.scenes().load_now(0);
        ASSERT_GT(frames_to_menu(1.f / 30, 100), 0);
        // The log keeps the lines of earlier visits, so the count equals the number of visits when
        // each newly built bar writes its line once.
        EXPECT_EQ(ad_lines(), visit);
    }
}

TEST(LoadingBarFields, ALoadingTimeOfZeroOrLessIsRefused) {
    engine::Engine eng;
    eng.scenes().set_build_list({{"Loading", {}}});
    eng.scenes().load_now(0);
    auto& bar = eng.scenes().current()->create_object("Bar").add_component<game::LoadingBar>();
    test_support::PathContext ctx(*eng.scenes().current());
    // `rfind` with position 0 can match only at the start, so the result 0 means that the message
    // begins with this text, whatever follows it.
    for (double bad : {0.0, -2.0})
        EXPECT_EQ(engine::set_field(bar, "loadingTime", bad, ctx).rfind("LoadingBar.loadingTime: expected a number above 0", 0), 0u);
    EXPECT_EQ(engine::set_field(bar, "loadingTime", 2.5, ctx), "");
    EXPECT_EQ(bar.loadingTime, 2.5f);
}

}  // namespace
