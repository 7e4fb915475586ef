// The run's context is one object the run owns: the design's static names read it, an engine is
// handed its parts, and a reset puts it back to a fresh start in place.
#include "engine/run/run_context.h"

#include <gtest/gtest.h>

#include "../vehicle/vehicle_fixture.h"
#include "engine/audio/mixer.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/run_state.h"

namespace {

// Addresses are compared as well as values: whoever took a part of the context before the reset
// must still hold the live one after it, so the reset has to renew the object rather than replace
// it.
TEST(RunContext, TheDesignsNamesReadTheRunsContextWhichAResetRenewsInPlace) {
    engine::RunContext& run = engine::RunState::current().owned<engine::RunContext>();
    EXPECT_EQ(&engine::RunContext::current(), &run);
    engine::Time::set_scale(0.5f);
    // 0.2 of real time at the scale of 0.5 set just above gives the delta of 0.1 expected below.
    run.clock.begin_frame(0.2f);
    // A height of 0 is kept as 1, as the check on run.screen.height shows.
    engine::Screen::set_size(320, 0);
    engine::VehicleSettings::tilt = engine::VehicleSettings::wheel = true;
    engine::DrivingInput::set_tilt(0.25f);
    EXPECT_FLOAT_EQ(engine::Time::delta(), 0.1f);
    EXPECT_EQ(run.screen.width, 320);
    EXPECT_EQ(run.screen.height, 1);
    EXPECT_TRUE(run.steering.tilt && run.steering.wheel);
    EXPECT_EQ(run.driving.tilt, 0.25f);

    // Taken before the reset, as an engine would hold it, then read after it without asking again.
    engine::Clock& handed = engine::Time::clock();
    engine::RunState::current().reset();
    EXPECT_EQ(&engine::RunContext::current(), &run);
    EXPECT_EQ(&handed, &run.clock);
    EXPECT_EQ(handed.scale, 1.f);
    EXPECT_EQ(handed.frame, 0u);
    EXPECT_EQ(engine::Screen::width(), engine::Screen::kDefaultWidth);
    EXPECT_FALSE(engine::VehicleSettings::tilt || engine::VehicleSettings::wheel);
    EXPECT_FALSE(run.driving.tilt);
}

TEST(RunContext, AContextBesideTheRunsBindsNothingAndEndsLeavingTheNamesTheRuns) {
    engine::RunContext& run = engine::RunContext::current();
    {
        engine::RunContext beside;
        beside.screen.set(100, 200);
        beside.steering.wheel = true;
        EXPECT_EQ(&engine::RunContext::current(), &run);
        EXPECT_EQ(engine::Screen::width(), engine::Screen::kDefaultWidth);
        EXPECT_FALSE(engine::VehicleSettings::wheel);
        // Written through the static name while the other context is alive: it lands in the run's,
        // so beside keeps its 100 and the 640 is still there after the block.
        engine::Screen::set_size(640, 480);
        EXPECT_EQ(beside.screen.width, 100);
    }
    EXPECT_EQ(&engine::Time::clock(), &run.clock);
    EXPECT_EQ(engine::Screen::width(), 640);
}

// A context of its own beside the run's, made before the engine it is handed to.
struct OwnContext {
    engine::RunContext own;
};

// Bases are built in the order listed, so the context exists before the engine's fixture is handed
// its parts, and is destroyed after it. Swapping the two would hand over parts of an unbuilt
// object.
class HandedContext : public OwnContext, public vehicle_test::VehicleTest {
protected:
    HandedContext() : VehicleTest(own.parts()) {}
    // current() goes on giving the run's context while the engine runs on another, which lets the
    // tests compare the two.
    engine::RunContext& runs = engine::RunContext::current();
};

TEST_F(HandedContext, AnEngineRunsOnTheClockAndScreenItIsHanded) {
    own.clock.set_scale(2);
    own.screen.set(300, 200);
    // Compared by difference, so frames already run by the fixture would not upset the count.
    const std::uint64_t before = own.clock.frame;
    engine_.run_frame(0.25f);
    EXPECT_EQ(own.clock.frame, before + 1);
    // 0.25 of real time at scale 2.
    EXPECT_FLOAT_EQ(own.clock.delta, 0.5f);
    EXPECT_EQ(runs.clock.frame, 0u);
    EXPECT_EQ(&engine_.part<engine::ScreenSize>(), &own.screen);
    EXPECT_EQ(engine_.part<engine::ScreenSize>().width, 300);
}

TEST(RunContext, TheDesignsNamesReadWhatTheRunningEngineWasHandedAndTheRunsOnceItEnds) {
    engine::RunContext& runs = engine::RunContext::current();
    // Declared outside the block so that it outlives the engine using it and can be told apart
    // from the run's afterwards.
    engine::RunContext own;
    {
        engine::Engine eng(own.parts());
        engine::Screen::set_size(200, 100);
        engine::VehicleSettings::wheel = true;
        engine::DrivingInput::set_tilt(0.5f);
        eng.run_frame(0.25f);
        EXPECT_EQ(engine::Time::frame(), 1u);
        EXPECT_EQ(own.screen.width, 200);
        EXPECT_TRUE(own.steering.wheel);
        EXPECT_EQ(own.driving.tilt, 0.5f);
    }
    // With the engine gone the names are back on the run's context, which took none of the writes
    // made inside the block.
    EXPECT_EQ(&engine::Time::clock(), &runs.clock);
    EXPECT_EQ(engine::Time::frame(), 0u);
    EXPECT_EQ(engine::Screen::width(), engine::Screen::kDefaultWidth);
    EXPECT_FALSE(engine::VehicleSettings::wheel);
    EXPECT_FALSE(engine::DrivingInput::devices().tilt);
}

TEST_F(HandedContext, ItsVehiclesDriveByTheDevicesItIsHandedNotTheRuns) {
    runs.driving.keys.up = true;  // the run's keyboard: not this engine's
    run(1);
    EXPECT_NEAR(truck->forward_speed(), 0.f, 0.2f);

    // The run's keys are let go first, so only the handed devices can account for the speed that
    // follows.
    runs.driving.keys = {};
    own.driving.keys.up = true;
    run(1);
    EXPECT_GT(truck->forward_speed(), 3.f);
    EXPECT_EQ(truck->last_actions().throttle, 1.f);
}

TEST_F(HandedContext, ItsControlsShowInTheDevicesItIsHandedAndLeaveThemWhenGone) {
    auto& gas = scene().create_object("Gas").add_component<engine::PedalButton>();
    ASSERT_EQ(own.driving.controls.size(), 1u);
    EXPECT_TRUE(runs.driving.controls.empty());
    gas.pointer_down(1);
    EXPECT_EQ(engine::Driving::current().read().throttle, 1.f);
    // A second reader, made by hand over the run's devices while the pedal is still held down.
    const engine::Driving runs_driving(runs.driving, runs.steering, engine::Input::get());
    EXPECT_EQ(runs_driving.read().throttle, 0.f) << "the run's devices see none of it";

    gas.game_object().set_active(false);
    EXPECT_TRUE(own.driving.controls.empty());
    gas.game_object().set_active(true);
    EXPECT_EQ(own.driving.controls.size(), 1u);
    engine::GameObject::destroy(gas.game_object());
    // Destroying takes effect as a frame ends, so one must run before the list is looked at.
    engine_.run_frame(kFrame);
    EXPECT_TRUE(own.driving.controls.empty());
}

// Takes down the frame time the mixer moves it on by.
struct HeardDevice : engine::AudioDevice {
    // Points at the test's own variable, since the device itself is given away to the mixer.
    float* heard;
    explicit HeardDevice(float* h) : heard(h) {}
    const char* name() const override { return "heard"; }
    void start(engine::Mixer&) override {}
    void end_frame(engine::Mixer&, float unscaled_dt) override { *heard = unscaled_dt; }
};

TEST_F(HandedContext, ItsMixerMovesOnByTheHandedClocksRealTime) {
    // No frame time is negative, so a mixer that never reached the device would fail the check.
    float heard = -1;
    engine_.add_module<engine::Mixer>(std::make_unique<HeardDevice>(&heard));
    own.clock.set_scale(0);  // the pause panel: sound goes on in real time
    // A decoy: hearing 9 would mean the run's clock was read, and 0 the scaled time of the handed
    // one.
    runs.clock.unscaled_delta = 9;
    engine_.run_frame(0.125f);
    EXPECT_FLOAT_EQ(heard, 0.125f);
}

}  // namespace
