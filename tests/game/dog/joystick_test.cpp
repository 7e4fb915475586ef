// The dog's joystick: a finger on its background gives a direction and moves the knob; several
// fingers work at once; the keys steer it while no finger does.
#include <cmath>

#include "dog_fixture.h"

namespace dog_test {
namespace {

using engine::PointerPhase;

void expect_near(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 2e-3f);
    EXPECT_NEAR(got.y, want.y, 2e-3f);
    EXPECT_NEAR(got.z, want.z, 2e-3f);
}

TEST_F(DogTest, JoystickDirectionAndKnobFollowTheFinger) {
    const float d = std::sqrt(0.5f), reach = 200.f / 3;
    struct Case {
        const char* what;
        Vec2 pivot;
        Vec2 at;  // fractions of the background; outside 0..1 is off it
        Vec3 direction;
        Vec2 knob;
    };
    const Case cases[] = {
        {"centre", {0, 0}, {0.5f, 0.5f}, {0, 0, 0}, {0, 0}},
        {"top right corner", {0, 0}, {1, 1}, {d, 0, d}, {d * reach, d * reach}},  // about 0.236 of the size
        {"bottom left corner", {0, 0}, {0, 0}, {-d, 0, -d}, {-d * reach, -d * reach}},
        {"halfway up", {0, 0}, {0.5f, 0.75f}, {0, 0, 0.5f}, {0, 0.5f * reach}},
        {"far outside to the right", {0, 0}, {6, 0.5f}, {1, 0, 0}, {reach, 0}},
        {"pivot in the top right corner", {1, 1}, {0.5f, 0.5f}, {0, 0, 0}, {0, 0}},
        // A centred pivot is outside what the joystick supports: its centre reads as full left.
        {"centred pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {-d, 0, -d}, {-d * reach, -d * reach}},
    };
    step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stick_object->get_component<engine::RectTransform>()->pivot = c.pivot;
        touch(1, on_stick(0.5f, 0.5f), PointerPhase::Began);
        touch(1, on_stick(c.at.x, c.at.y), PointerPhase::Moved);
        expect_near(stick->InputDirection, c.direction);
        EXPECT_LE(glm::length(stick->InputDirection), 1 + 1e-5f);
        EXPECT_NEAR(knob().x, c.knob.x, 0.3f);
        EXPECT_NEAR(knob().y, c.knob.y, 0.3f);
        touch(1, on_stick(3, 3), PointerPhase::Ended);  // lifted anywhere
        expect_near(stick->InputDirection, {0, 0, 0});
        EXPECT_EQ(knob(), Vec2(0, 0));
    }
}

TEST_F(DogTest, ATapAloneSetsADirectionThatHoldsUntilTheFingerLifts) {
    step();
    touch(1, on_stick(0.5f, 1), PointerPhase::Began);
    expect_near(stick->InputDirection, {0, 0, 1});
    step(30);
    expect_near(stick->InputDirection, {0, 0, 1});
    touch(1, on_stick(0.5f, 1), PointerPhase::Ended);
    expect_near(stick->InputDirection, {0, 0, 0});
}

TEST_F(DogTest, WalkingAndJumpingWithTwoFingersAtOnce) {
    run(0.5f);  // settled on the ground
    touch(1, on_stick(0.5f, 1), PointerPhase::Began);
    const float start_z = dog->transform().position().z;
    touch(2, jump_point(), PointerPhase::Began);
    touch(2, jump_point(), PointerPhase::Ended);
    EXPECT_FALSE(dog->can_jump()) << "the second finger's press jumped";
    expect_near(stick->InputDirection, {0, 0, 1});  // the first finger still walks
    // A second finger landing on the joystick and lifting again leaves the first in charge.
    touch(3, on_stick(0, 0.5f), PointerPhase::Began);
    touch(3, on_stick(0, 0.5f), PointerPhase::Ended);
    touch(1, on_stick(0.5f, 1), PointerPhase::Moved);
    expect_near(stick->InputDirection, {0, 0, 1});
    run(0.5f);
    EXPECT_GT(dog->transform().position().z - start_z, 6) << "it walked on while jumping";
    touch(1, on_stick(0.5f, 1), PointerPhase::Ended);
    expect_near(stick->InputDirection, {0, 0, 0});
}

TEST_F(DogTest, KeysSteerTheJoystickWhileNoFingerHoldsIt) {
    using engine::Key;
    const float d = std::sqrt(0.5f);
    struct Case {
        std::vector<Key> keys;
        Vec3 direction;
    };
    const Case cases[] = {
        {{Key::Up}, {0, 0, 1}},  {{Key::W}, {0, 0, 1}},      {{Key::Down}, {0, 0, -1}},
        {{Key::S}, {0, 0, -1}},  {{Key::Left, Key::W}, {-d, 0, d}}, {{Key::D}, {1, 0, 0}},
    };
    step();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << engine::key_name(c.keys[0]));
        for (Key k : c.keys) input->inject_key_down(k);
        step();
        expect_near(stick->InputDirection, c.direction);
        EXPECT_NE(knob(), Vec2(0, 0));
        for (Key k : c.keys) input->inject_key_up(k);
        step();
        expect_near(stick->InputDirection, {0, 0, 0});
        EXPECT_EQ(knob(), Vec2(0, 0));
    }
    // A finger wins over a held key.
    input->inject_key_down(Key::Up);
    touch(1, on_stick(1, 0.5f), PointerPhase::Began);
    step(3);
    expect_near(stick->InputDirection, {1, 0, 0});
    touch(1, on_stick(1, 0.5f), PointerPhase::Ended);
    step();
    expect_near(stick->InputDirection, {0, 0, 1});
}

}  // namespace
}  // namespace dog_test
