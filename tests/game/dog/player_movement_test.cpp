// The dog on foot: walking and turning from the joystick, the scripted jump, the animation
// parameters, the step and bark sounds and the defuse pause.
#include "dog_fixture.h"
#include "engine/core/math.h"

namespace dog_test {
namespace {

// Signed heading in degrees: measured from 0, a turn to the left comes out negative, so half a
// second of full left reads as -75.
float yaw(const game::PlayerMovement& m) { return engine::delta_angle(0, engine::yaw_of(m.transform().rotation())); }

// Each case holds one stick direction for half a second and compares the result with speed times
// time: fully forward is 15 * 0.5 = 7.5 units, fully back only 10 * 0.5 = 5, and a full turn 150 *
// 0.5 = 75 degrees.
TEST_F(DogTest, WalksAndTurnsAtTheSpeedsOfTheJoystick) {
    struct Case {
        const char* what;
        Vec3 input;
        float forward;  // units a second along the dog's heading
        float turn;     // degrees a second, to the right positive
    };
    const Case cases[] = {
        {"at rest", {0, 0, 0}, 0, 0},
        {"fully back", {0, 0, -1}, -10, 0},
        {"fully forward", {0, 0, 1}, 15, 0},
        {"half forward", {0, 0, 0.5f}, 7.5f, 0},
        {"fully right", {1, 0, 0}, 0, 150},
        {"fully left", {-1, 0, 0}, 0, -150},
    };
    run(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the heading is reset between cases, which makes world z the dog's forward axis
        // again. The position carries over, so the distance is measured from `from`.
        dog->transform().set_rotation(engine::Quat(1, 0, 0, 0));
        const Vec3 from = dog->transform().position();
        stick->InputDirection = c.input;
        run(0.5f);
        stick->InputDirection = {0, 0, 0};
        const Vec3 moved = dog->transform().position() - from;
        EXPECT_NEAR(moved.z, c.forward * 0.5f, 0.15f);
        EXPECT_NEAR(moved.x, 0, 0.05f);
        EXPECT_NEAR(yaw(*dog), c.turn * 0.5f, 0.5f);
        // No frame has run since the stick was zeroed, so the animator still holds the value from
        // the last frame of the walk.
        EXPECT_FLOAT_EQ(animator(*dog).get_float("speed"), c.input.z == 0 ? 0.f : c.input.z);
    }
    // Walking follows the heading: after a quarter turn right it walks along +x.
    dog->transform().set_rotation(engine::angle_axis(90, engine::kWorldUp));
    const Vec3 from = dog->transform().position();
    stick->InputDirection = {0, 0, 1};
    // 15 units a second for 0.2 s gives the 3 units expected along x.
    run(0.2f);
    EXPECT_NEAR(dog->transform().position().x - from.x, 3, 0.1f);
}

TEST_F(DogTest, TimeScaleZeroHoldsTheDogAndSlowMotionSlowsIt) {
    run(0.5f);
    stick->InputDirection = {0, 0, 1};
    const Vec3 from = dog->transform().position();
    engine::Time::set_scale(0);
    run(0.5f);
    EXPECT_NEAR(glm::distance(dog->transform().position(), from), 0, 1e-4f);
    engine::Time::set_scale(0.5f);
    // One second at half scale is 0.5 s of game time: 15 * 0.5 = 7.5 units. The distance still
    // counts from before the hold.
    run(1);
    EXPECT_NEAR(dog->transform().position().z - from.z, 7.5f, 0.2f);
}

TEST_F(DogTest, AJumpRisesForAboutASecondAndASecondPressInTheAirIsIgnored) {
    run(0.5f);
    const float ground = dog->transform().position().y;
    dog->jump();
    EXPECT_TRUE(dog->jumping);
    EXPECT_FALSE(dog->can_jump());
    run(0.3f);
    const float partway = dog->transform().position().y;
    dog->jump();  // in the air: ignored
    EXPECT_FALSE(dog->can_jump());
    // The jump is already 0.3 s old here, so `t` starts there and `top_at` is the time since the
    // jump of the latest new highest point. Had the second press restarted the rise, the peak
    // would come near 1.3 s, outside the 0.8 to 1.2 allowed.
    float top = partway, top_at = 0;
    for (float t = 0.3f; t < 3 && !dog->can_jump(); t += kFrame) {
        step();
        if (dog->transform().position().y > top) top = dog->transform().position().y, top_at = t;
    }
    EXPECT_NEAR(top_at, 1, 0.2f) << "gravity wins over the rise after about a second";
    EXPECT_GT(top - ground, 3);
    EXPECT_TRUE(dog->can_jump()) << "landing allows the next jump";
    EXPECT_FALSE(dog->jumping);
    EXPECT_NEAR(dog->transform().position().y, ground, 0.1f);
}

TEST_F(DogTest, AWallTouchedWhileRisingAllowsAnotherJump) {
    GameObject& wall = scene().create_object("Wall");
    // The near face is at z = 2.75 and the dog's box reaches 0.6 ahead of its centre, so they meet
    // after about 2.15 units, some 0.14 s at full walk and well before the rise would end by
    // itself.
    wall.transform().set_position({0, 5, 3});
    wall.add_component<engine::BoxCollider>().size = {4, 10, 0.5f};
    run(0.5f);
    const float ground = dog->transform().position().y;
    dog->jump();
    stick->InputDirection = {0, 0, 1};  // into the wall
    for (int i = 0; i < 60 && !dog->can_jump(); ++i) step();
    stick->InputDirection = {0, 0, 0};
    EXPECT_TRUE(dog->can_jump());
    EXPECT_FALSE(dog->jumping) << "the rise ends at the wall";
    EXPECT_GT(dog->transform().position().y, ground + 0.5f) << "still in the air";
    dog->jump();
    EXPECT_TRUE(dog->jumping);
}

TEST_F(DogTest, TheSpaceKeyJumpsFromTheGroundAndLogsEveryPress) {
    run(0.5f);
    // The first press jumps and the other two come while the dog is in the air, as all three take
    // only six frames. Releasing the key and stepping makes each one a new press, so the log count
    // goes 1, 2, 3.
    for (int press = 1; press <= 3; ++press) {
        input->inject_key_down(engine::Key::Space);
        step();
        input->inject_key_up(engine::Key::Space);
        step();
        EXPECT_EQ(log_count("Space key was pressed."), press);
        EXPECT_FALSE(dog->can_jump());
    }
    EXPECT_TRUE(dog->jumping) << "the presses in the air did not restart the jump";
    EXPECT_FALSE(dog->game_object().get_component<engine::AudioSource>()->is_playing()) << "no bark from the key";
}

TEST_F(DogTest, AnimationParametersAndTheStepSound) {
    // Steps and bark play through this one source, so `is_playing()` cannot tell them apart; the
    // steps must have stopped before the jump for the bark to be seen.
    engine::AudioSource& voice = *dog->game_object().get_component<engine::AudioSource>();
    engine::Animator& anim = animator(*dog);
    run(0.5f);
    EXPECT_FALSE(voice.is_playing());
    EXPECT_FLOAT_EQ(anim.speed, 1);

    stick->InputDirection = {0, 0, 0.6f};
    step();
    EXPECT_TRUE(voice.is_playing()) << "steps while walking";
    EXPECT_FLOAT_EQ(anim.get_float("speed"), 0.6f);
    EXPECT_FLOAT_EQ(anim.speed, 2);

    stick->InputDirection = {0, 0, 0};
    step();
    EXPECT_FALSE(voice.is_playing()) << "the steps stop when it stands";
    EXPECT_FLOAT_EQ(anim.get_float("speed"), 0);
    EXPECT_FLOAT_EQ(anim.speed, 2) << "the playback speed stays doubled";

    dog->jump();
    EXPECT_TRUE(voice.is_playing()) << "the bark";
    stick->InputDirection = {0, 0, 1};
    step();
    EXPECT_TRUE(anim.get_bool("jump"));
    EXPECT_FLOAT_EQ(anim.get_float("speed"), 0) << "in the air the walk is not animated";
    stick->InputDirection = {0, 0, 0};
    // Waits up to 4 s for the landing. The one further frame gives the movement a chance to pass
    // the landing on to the animator.
    for (int i = 0; i < 240 && !dog->can_jump(); ++i) step();
    step();
    EXPECT_FALSE(anim.get_bool("jump"));
}

TEST_F(DogTest, DefusingPausesTheWalkAndTurnThenGivesThemBack) {
    run(0.5f);
    dog->bombdefuse();
    EXPECT_TRUE(animator(*dog).get_bool("defuse"));
    const Vec3 from = dog->transform().position();
    // Forward and right together, so one run covers both of the speeds that the pause holds at
    // zero.
    stick->InputDirection = {1, 0, 1};
    run(0.25f);
    EXPECT_NEAR(glm::distance(dog->transform().position(), from), 0, 0.02f);
    EXPECT_NEAR(yaw(*dog), 0, 0.1f);
    stick->InputDirection = {0, 0, -1};
    // Backwards has a speed of its own, 10 units a second, so 0.1 s moves about 1 unit. Only 0.35
    // s have passed by now, still inside the 0.51 s pause.
    run(0.1f);
    EXPECT_LT(dog->transform().position().z, from.z - 0.8f) << "backwards still works";
    stick->InputDirection = {0, 0, 0};
    // Brings the total to 0.65 s, past the end of the pause.
    run(0.3f);
    EXPECT_FALSE(animator(*dog).get_bool("defuse"));
    EXPECT_FLOAT_EQ(dog->Forwordspeed, 15);
    EXPECT_FLOAT_EQ(dog->routationSpeed, 150);
}

// A second defuse while the first still holds the dog must not take the held (zero) speeds
// for the dog's own: the pause ends 0.51 s after the last call with the speeds of before.
TEST_F(DogTest, ASecondDefuseDuringThePauseGivesBackTheSpeedsOfBefore) {
    // Speeds other than the usual 15 and 150, so that giving back fixed defaults would fail the
    // test.
    dog->Forwordspeed = 12;
    dog->routationSpeed = 90;
    dog->bombdefuse();
    run(0.3f);
    dog->bombdefuse();
    // 0.65 s after the first call its own pause would be over, but the second call at 0.3 s moved
    // the end to 0.81 s. The next run reaches 0.9 s, past that end.
    run(0.35f);
    EXPECT_FLOAT_EQ(dog->Forwordspeed, 0) << "the second pause still runs";
    EXPECT_TRUE(animator(*dog).get_bool("defuse"));
    run(0.25f);
    EXPECT_FALSE(animator(*dog).get_bool("defuse"));
    EXPECT_FLOAT_EQ(dog->Forwordspeed, 12);
    EXPECT_FLOAT_EQ(dog->routationSpeed, 90);
}

}  // namespace
}  // namespace dog_test
