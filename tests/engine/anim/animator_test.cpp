/*
 * Steps the engine in 0.1 s frames to check that an animator keeps its parameters and that its
 * clock adds scaled time multiplied by its own speed, and only while enabled.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "engine/time/clock.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

class AnimatorTest : public test_support::EngineFixture {};

TEST_F(AnimatorTest, ParametersAndAClockThatFollowsScaledTimeAndSpeed) {
    auto& anim = scene().create_object("DogModel").add_component<engine::Animator>();
    EXPECT_FALSE(anim.get_bool("jump"));
    EXPECT_EQ(anim.get_float("speed"), 0);
    anim.set_bool("jump", true);
    anim.set_float("speed", -0.5f);
    EXPECT_TRUE(anim.get_bool("jump"));
    EXPECT_EQ(anim.get_float("speed"), -0.5f);

    anim.speed = 2;
    // Ten frames of 0.1 s at speed 2 give 2.0, the value both later loops must leave unchanged.
    for (int i = 0; i < 10; ++i) eng.run_frame(0.1f);
    EXPECT_NEAR(anim.time(), 2.0, 1e-4);
    engine::Time::set_scale(0);
    for (int i = 0; i < 10; ++i) eng.run_frame(0.1f);
    EXPECT_NEAR(anim.time(), 2.0, 1e-4);
    // Time has to flow again, or the disabled check below would pass because of the zero scale.
    engine::Time::set_scale(1);
    anim.set_enabled(false);  // switched off: frozen
    for (int i = 0; i < 10; ++i) eng.run_frame(0.1f);
    EXPECT_NEAR(anim.time(), 2.0, 1e-4);
}

}  // namespace
