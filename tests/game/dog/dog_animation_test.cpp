// The dog model's animation states move its parts, and freeze with the time scale.
#include "dog_fixture.h"
#include "engine/render/dog_models.h"
#include "game/dog/dog_animation.h"

namespace dog_test {
namespace {

using State = game::DogAnimation::State;

// Checks that the animator's parameters choose a state and that the state moves the model's parts.
// The fixture adds the animation script to the model object that holds the dog's Animator, with
// empty objects standing for the parts. Tests then set parameters directly or move the dog through
// the stick, a jump or a defusal, and measure the joints' transforms.
class DogAnimationTest : public DogTest {
protected:
    DogAnimationTest() {
        GameObject& model = *dog->animationObject.get();
        rig = &model.add_component<game::DogAnimation>();
        rig->breed = 2;
        auto part = [&](const char* name) { return engine::weak(scene().create_object(name, &model)); };
        rig->body = part("Body");
        rig->head = part("Head");
        rig->tail = part("Tail");
        // The order fixes the indexes used below: 0 and 1 are the front legs, 0 and 3 a diagonal
        // pair.
        for (const char* leg : {"LegFL", "LegFR", "LegBL", "LegBR"}) rig->legs.push_back(part(leg));
    }

    float leg_swing(size_t i) const {
        const engine::Quat q = rig->legs[i]->transform().local_rotation();
        const Vec3 down = q * Vec3(0, -1, 0);
        // A leg at rest points to (0, -1, 0) and gives atan2(0, 1), or 0 degrees. One pointing
        // equally down and towards negative z gives 45.
        return glm::degrees(std::atan2(-down.z, -down.y));  // positive: the paw is behind
    }

    game::DogAnimation* rig = nullptr;
};

TEST_F(DogAnimationTest, StatesFromTheParameters) {
    struct Case {
        float speed;
        bool jump, defuse;
        State state;
    };
    // The speed of -1 shows that its size counts, not its sign. The last two rows show that
    // jumping wins over walking and defusing over jumping.
    const Case cases[] = {
        {0, false, false, State::Standing}, {0.4f, false, false, State::Walking}, {-1, false, false, State::Walking},
        {1, true, false, State::Jumping},   {1, true, true, State::Defusing},
    };
    engine::Animator& anim = animator(*dog);
    for (const Case& c : cases) {
        anim.set_float("speed", c.speed);
        anim.set_bool("jump", c.jump);
        anim.set_bool("defuse", c.defuse);
        EXPECT_EQ(rig->state(), c.state) << c.speed << " " << c.jump << " " << c.defuse;
    }
}

TEST_F(DogAnimationTest, WalkingTrotsTheLegsAndStandingBringsThemBack) {
    step();
    const auto joints = engine::dog_joints(2);
    EXPECT_NEAR(glm::distance(rig->head->transform().local_position(), joints.head), 0, 0.02f);
    EXPECT_NEAR(leg_swing(0), 0, 0.5f);

    stick->InputDirection = {0, 0, 1};
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        step();
        // The swing passes through zero on every stride, so the widest angle is kept rather than
        // the last.
        widest = std::max(widest, std::abs(leg_swing(0)));
        EXPECT_NEAR(leg_swing(0), -leg_swing(1), 0.5f) << "front legs swing against each other";
        EXPECT_NEAR(leg_swing(0), leg_swing(3), 0.5f) << "diagonal legs swing together";
    }
    EXPECT_GT(widest, 20);

    stick->InputDirection = {0, 0, 0};
    run(1);
    EXPECT_NEAR(leg_swing(0), 0, 1);

    dog->bombdefuse();
    run(0.3f);
    EXPECT_EQ(rig->state(), State::Defusing);
    EXPECT_GT(rig->pose().head_pitch, 30) << "nose down at the bomb";
    EXPECT_LT(rig->head->transform().local_position().y, joints.head.y);
}

TEST_F(DogAnimationTest, AJumpStretchesTheLegsAndTimeScaleZeroFreezesThePose) {
    run(0.3f);
    dog->jump();
    // Short enough for the dog to be still in the air.
    run(0.3f);
    EXPECT_EQ(rig->state(), State::Jumping);
    EXPECT_LT(leg_swing(0), -40) << "front legs reach forward";
    EXPECT_GT(leg_swing(3), 40) << "back legs push back";

    // Walking keeps the legs moving, so an unchanged angle proves the freeze; a standing dog would
    // hold its pose anyway.
    stick->InputDirection = {0, 0, 1};
    run(3);  // landed and walking
    engine::Time::set_scale(0);
    const float held = leg_swing(0);
    run(0.5f);
    EXPECT_FLOAT_EQ(leg_swing(0), held);
}

}  // namespace
}  // namespace dog_test
