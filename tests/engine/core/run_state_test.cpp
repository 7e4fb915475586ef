// The run's state outside the scenes: one reset puts every engine piece back to a fresh start.
#include "engine/platform/run_state.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/screen_settings.h"
#include "engine/platform/system.h"
#include "engine/prefs/prefs.h"
#include "engine/render/screen.h"
#include "engine/time/clock.h"
#include "engine/vehicle/driving_input.h"
#include "engine/vehicle/vehicle_settings.h"
#include "tests/support/temp_dir.h"

namespace {

// The setup moves engine pieces away from their fresh values first, since a check for a default
// proves nothing about a piece that never left it. The store is opened again at the end to see
// what was kept on disk.
TEST(RunState, OneResetPutsEveryEnginePieceBackToAFreshStart) {
    testsupport::TempDir dir{"sirenhound-run-state"};
    engine::Time::set_scale(0.25f);
    // One begun frame moves the frame count and the clock off zero, so the zeros expected below
    // come from the reset.
    engine::Time::begin_frame(0.1f);
    engine::AudioListener::set_volume(0.3f);
    engine::AudioListener::set_paused(true);
    engine::Screen::set_size(320, 200);
    engine::DrivingInput::set_keyboard({.up = true});
    engine::DrivingInput::set_tilt(0.5f);
    engine::VehicleSettings::tilt = engine::VehicleSettings::wheel = true;
    engine::system::set_reachability_override(false);
    engine::system::set_sleep_timeout(engine::system::kNeverSleep);
    engine::random::seed(99);
    engine::settings::window_width.set(640);
    const std::string log_file = (dir.path() / "run.log").string();
    ASSERT_TRUE(engine::log::set_file(log_file));
    ASSERT_TRUE(engine::prefs::open((dir.path() / "prefs.db").string()));
    engine::prefs::set_int("gamecoins", 500);
    engine::log::debug("a line of the old run");

    engine::RunState::current().reset();

    EXPECT_EQ(engine::Time::scale(), 1.f);
    EXPECT_EQ(engine::Time::frame(), 0u);
    EXPECT_EQ(engine::Time::now(), 0.0);
    EXPECT_EQ(engine::AudioListener::volume(), 1.f);
    EXPECT_FALSE(engine::AudioListener::paused());
    EXPECT_EQ(engine::Screen::width(), engine::Screen::kDefaultWidth);
    EXPECT_EQ(engine::Screen::height(), engine::Screen::kDefaultHeight);
    EXPECT_EQ(engine::DrivingInput::read().throttle, 0.f);
    EXPECT_FALSE(engine::DrivingInput::tilt_steer());
    EXPECT_FALSE(engine::VehicleSettings::tilt || engine::VehicleSettings::wheel);
    EXPECT_EQ(engine::system::sleep_timeout(), engine::system::kSystemSleepSetting);
    // Drawn before the reseed below, so it shows the state the reset left; the same draw after
    // seeding kDefaultSeed must match. A generator still running from seed 99 would almost surely
    // differ over so wide a range.
    const int first = engine::random::range(0, 1 << 30);
    engine::random::seed(engine::random::kDefaultSeed);
    EXPECT_EQ(engine::random::range(0, 1 << 30), first);
    // Looks for a stored value instead of comparing widths: the 640 has to be gone, not replaced
    // by another number.
    EXPECT_FALSE(engine::settings::stored<int>(engine::settings::window_width.path()));
    EXPECT_EQ(engine::log::file_path(), "");
    EXPECT_TRUE(engine::log::lines().empty());
    EXPECT_EQ(engine::prefs::path(), "");
    EXPECT_FALSE(engine::prefs::has_key("gamecoins"));

    // The old run's store was saved and closed, not dropped.
    ASSERT_TRUE(engine::prefs::open((dir.path() / "prefs.db").string()));
    // The test never saves after set_int, so reading 500 here shows the value reached the file by
    // the time the reset closed the store.
    EXPECT_EQ(engine::prefs::get_int("gamecoins"), 500);
}

}  // namespace
