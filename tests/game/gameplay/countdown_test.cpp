// The countdown's text and expiry, and the steering mode it applies.
#include "tests/game/gameplay/level_fixture.h"

namespace game::test {

struct CountdownCase {
    float seconds;
    const char* shown;
};

class CountdownText : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(CountdownText, ShowsMinutesAndSeconds) {
    EXPECT_EQ(GameController::format_countdown(GetParam().seconds), GetParam().shown);
}

// Fractions are cut off, not rounded: 125.5 gives 2 minutes and 5 seconds, and 59.99 stays at
// 00:59. A value just below zero prints as 00:00 with no minus sign.
INSTANTIATE_TEST_SUITE_P(Table, CountdownText,
                         ::testing::Values(CountdownCase{125.5f, "02:05"}, CountdownCase{60.f, "01:00"},
                                           CountdownCase{59.99f, "00:59"}, CountdownCase{9.f, "00:09"},
                                           CountdownCase{0.f, "00:00"}, CountdownCase{-0.01f, "00:00"}));

using Countdown = LevelFixture;

TEST_F(Countdown, RunsOnlyWhileStartedAndFollowsScaledTime) {
    start_level(3);
    run(1);
    // The fixture's 125.5 s must be untouched, so exact equality is right while the countdown has
    // not started.
    EXPECT_EQ(gc().Game_timing, 125.5f);
    gc().START_game();
    run(1);
    // The tolerance is a little over one frame (about 0.0167 s), so it absorbs a single frame more
    // or less.
    EXPECT_NEAR(gc().Game_timing, 124.5f, 0.02f);
    EXPECT_EQ(obj("UI/HUD/Timer").get_component<engine::Text>()->text, "02:04");
    // At half scale, one second of frames takes half a second off: 124.5 becomes 124.
    engine::Time::set_scale(0.5f);
    run(1);
    EXPECT_NEAR(gc().Game_timing, 124.f, 0.02f);
}

TEST_F(Countdown, ExpiryFailsTheLevelOnce) {
    start_level(3);
    gc().START_game();
    // Three frames' worth of time, while the run below lasts 30 frames, so the check also covers
    // the frames after expiry, when the value must rest at exactly 0.
    gc().Game_timing = 0.05f;
    run(0.5);
    EXPECT_EQ(gc().Game_timing, 0.f);
    EXPECT_FALSE(gc().starttime);
    EXPECT_TRUE(active("UI/Offer"));
    EXPECT_FALSE(active("UI/HUD"));
    EXPECT_EQ(obj("UI/HUD/Timer").get_component<engine::Text>()->text, "00:00");
}

engine::Image& steer_image(LevelFixture& f, engine::Engine& e) {
    (void)f;
    return *e.scenes().find_path("UI/HUD/Steer")->get_component<engine::Image>();
}

TEST_F(Countdown, SteeringModeIsAppliedWhileTheCountdownRuns) {
    start_level(3);
    engine::prefs::set_int("ControllerType", 1);
    // Set against the stored mode, so the check can tell that the stopped countdown left it alone.
    engine::VehicleSettings::wheel = false;
    step();
    EXPECT_FALSE(engine::VehicleSettings::wheel);  // stopped: nothing applied
    gc().START_game();
    step();
    EXPECT_TRUE(engine::VehicleSettings::wheel);
    EXPECT_FALSE(engine::VehicleSettings::tilt);
    EXPECT_EQ(steer_image(*this, engine).sprite, wheel_sprite);
    engine::prefs::set_int("ControllerType", 0);
    step();
    EXPECT_FALSE(engine::VehicleSettings::wheel);
    EXPECT_EQ(steer_image(*this, engine).sprite, buttons_sprite);
}

TEST_F(Countdown, StoredModeTwoChangesNothing) {
    start_level(3);
    gc().START_game();
    engine::prefs::set_int("ControllerType", 2);
    // Mode 1 ends with tilt off and mode 0 with the wheel off, so both flags on with no sprite is
    // a state that neither mode leaves behind. A write by either mode would show.
    engine::VehicleSettings::wheel = true;
    engine::VehicleSettings::tilt = true;
    steer_image(*this, engine).sprite = nullptr;
    step();
    EXPECT_TRUE(engine::VehicleSettings::wheel);
    EXPECT_TRUE(engine::VehicleSettings::tilt);
    EXPECT_EQ(steer_image(*this, engine).sprite, nullptr);
}

TEST_F(Countdown, ToggleWhileStoppedStoresTheModeAndImageAtOnce) {
    start_level(3);
    engine::VehicleSettings::wheel = false;
    gc().btn_pressed();  // first press of a level always picks the wheel
    EXPECT_EQ(engine::prefs::get_int("ControllerType"), 1);
    EXPECT_EQ(steer_image(*this, engine).sprite, wheel_sprite);
    step();
    EXPECT_FALSE(engine::VehicleSettings::wheel);  // the package follows only once it runs
    gc().btn_pressed();
    EXPECT_EQ(engine::prefs::get_int("ControllerType"), 0);
    EXPECT_EQ(steer_image(*this, engine).sprite, buttons_sprite);
}

}  // namespace game::test
