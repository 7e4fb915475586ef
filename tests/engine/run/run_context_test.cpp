// The run's context is one object the run owns: the design's static names read it, an engine is
// handed its clock, and a reset puts it back to a fresh start in place.
#include "engine/run/run_context.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/run_state.h"

namespace {

TEST(RunContext, TheDesignsNamesReadTheRunsContextWhichAResetRenewsInPlace) {
    engine::RunContext& run = engine::RunContext::current();
    engine::Time::set_scale(0.5f);
    run.clock.begin_frame(0.2f);
    engine::Screen::set_size(320, 0);
    engine::VehicleSettings::tilt = engine::VehicleSettings::wheel = true;
    engine::DrivingInput::set_tilt(0.25f);
    EXPECT_FLOAT_EQ(engine::Time::delta(), 0.1f);
    EXPECT_EQ(run.screen.width, 320);
    EXPECT_EQ(run.screen.height, 1);
    EXPECT_TRUE(run.steering.tilt && run.steering.wheel);
    EXPECT_EQ(run.driving.tilt, 0.25f);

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

TEST(RunContext, AnEngineMovesOnTheClockItIsHanded) {
    engine::Clock own;
    own.set_scale(2);
    {
        engine::Engine eng(own);
        eng.run_frame(0.25f);
    }
    EXPECT_EQ(own.frame, 1u);
    EXPECT_FLOAT_EQ(own.delta, 0.5f);
    EXPECT_EQ(engine::Time::frame(), 0u);  // the run's is another
}

}  // namespace
