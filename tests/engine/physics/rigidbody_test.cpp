/*
 * Checks how a rigidbody answers to gravity, drag, forces, freezing, time scale and the shapes it
 * meets. Each test builds a small scene with the fixture, runs it for some simulated time and
 * compares positions or speeds with values worked out by hand. Tolerances leave room for stepping
 * in discrete frames. Bodies that should show a single effect are made without gravity, so nothing
 * else changes their motion.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time/clock.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::Rigidbody;

using RigidbodyTest = PhysicsTest;

// The ball and the floor each carry a Recorder, since both sides of a touch must be told, and each
// only once.
TEST_F(RigidbodyTest, FallsAndRestsOnTheGround) {
    ground();
    Rigidbody& rb = ball("Ball", {0, 5, 0});
    Recorder& log = rb.game_object().add_component<Recorder>();
    Recorder& floor_log = scene().find("Ground")->add_component<Recorder>();
    run(3);
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(glm::length(rb.velocity()), 0.f, 0.05f);
    EXPECT_EQ(log.collisions, std::vector<std::string>{"Ground"}) << "one start of touching, resting adds none";
    EXPECT_EQ(floor_log.collisions, std::vector<std::string>{"Ball"});
    const engine::Collision& hit = log.collision_data.at(0);
    // As the ball receives it, the normal points up from the ground to the ball, and the relative
    // velocity is the ball's own fall, hence negative.
    EXPECT_NEAR(hit.normal.y, 1.f, 0.01f);
    EXPECT_LT(hit.relative_velocity.y, -5.f) << "it hit the ground falling";
    EXPECT_NEAR(hit.point.y, 0.f, 0.1f);
}

TEST_F(RigidbodyTest, DragSlowsAsItsValueSays) {
    struct Case {
        // Starting from 10, drag 2 leaves about 1.35 after a second, drag 0.05 about 9.51 and no
        // drag the full 10. The check allows 0.3 either way.
        float drag;
        float speed_after_one_second;
    };
    // The velocity loses drag x velocity per second: close to v0 * e^-drag.
    for (const Case c : {Case{2, 10 * std::exp(-2.f)}, Case{0.05f, 10 * std::exp(-0.05f)}, Case{0, 10}}) {
        SCOPED_TRACE(c.drag);
        Rigidbody& rb = ball("Ball", {0, 50, 0}, 1, false);
        rb.set_drag(c.drag);
        rb.set_velocity({10, 0, 0});
        run(1);
        EXPECT_NEAR(rb.velocity().x, c.speed_after_one_second, 0.03f * 10);
        GameObject::destroy(rb.game_object());
        // The next case puts its ball at the same place, so a frame runs after the destroy first.
        run(kFrame);
    }
}

TEST_F(RigidbodyTest, ForceModes) {
    struct Case {
        ForceMode mode;
        float mass;
        bool every_frame;  // held for a second, or once
        float expected_speed;
    };
    const Case cases[] = {
        {ForceMode::Impulse, 2, false, 5},          // 10 N s on 2 kg
        {ForceMode::Impulse, 4, false, 2.5f},
        {ForceMode::VelocityChange, 4, false, 10},  // mass plays no part
        {ForceMode::Force, 2, true, 5},             // 10 N for 1 s
        {ForceMode::Force, 4, true, 2.5f},
        {ForceMode::Acceleration, 4, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " mass " << c.mass);
        Rigidbody& rb = ball("Ball", {0, 50, 0}, c.mass, false);
        rb.set_angular_drag(0);
        run(kFrame);
        // Force and Acceleration act over time and are added anew before each of 60 frames, one
        // second in all. Impulse and VelocityChange give their whole effect in one go.
        const int frames = c.every_frame ? 60 : 1;
        for (int i = 0; i < frames; ++i) {
            rb.add_force({10, 0, 0}, c.mode);
            run(kFrame);
        }
        EXPECT_NEAR(rb.velocity().x, c.expected_speed, 0.02f * c.expected_speed);
        GameObject::destroy(rb.game_object());
        run(kFrame);
    }
}

TEST_F(RigidbodyTest, TorqueImpulseTurnsByTheInertia) {
    // A solid ball of 1 kg and radius 0.5 has inertia 0.1: 1 N m s gives 10 rad/s.
    Rigidbody& rb = ball("Ball", {0, 50, 0}, 1, false);
    rb.set_angular_drag(0);
    rb.add_torque({0, 0, 1}, ForceMode::Impulse);
    run(kFrame);
    // 1 / 0.1 = 10 rad/s.
    EXPECT_NEAR(rb.angular_velocity().z, 10.f, 0.1f);
    // VelocityChange leaves the inertia out and adds 1 rad/s as it stands: 10 + 1 = 11.
    rb.add_torque({0, 0, 1}, ForceMode::VelocityChange);
    run(kFrame);
    EXPECT_NEAR(rb.angular_velocity().z, 11.f, 0.1f);
    // Inertia grows with mass, from 0.1 to 0.2, so the impulse of -1 takes off 5 rad/s: 11 - 5 =
    // 6. The spin already there is kept.
    rb.set_mass(2);  // heavier: the same impulse turns it half as much
    rb.add_torque({0, 0, -1}, ForceMode::Impulse);
    run(kFrame);
    EXPECT_NEAR(rb.angular_velocity().z, 6.f, 0.1f);
}

TEST_F(RigidbodyTest, AFrozenRotationIgnoresTorquesAndOffCentreHits) {
    ground();
    Rigidbody& rb = ball("Walker", {0, 3, 0});
    rb.set_freeze_rotation(true);
    rb.add_torque({0, 0, 1}, ForceMode::Impulse);
    // The push along z makes the ball meet the ground while moving sideways, where friction would
    // set a free ball rolling.
    rb.add_force({0, 0, 5}, ForceMode::Impulse);
    run(1);
    EXPECT_NEAR(glm::length(rb.angular_velocity()), 0, 1e-4f);
    // The quaternion takes w first, so (1, 0, 0, 0) is no rotation at all.
    EXPECT_NEAR(engine::angle_between(rb.transform().rotation(), engine::Quat(1, 0, 0, 0)), 0, 1e-3f);
    EXPECT_GT(rb.transform().position().z, 1) << "it still moves";
    rb.set_freeze_rotation(false);
    // The same torque now has to work, which shows that the freeze was lifted and not merely that
    // torques do nothing.
    rb.add_torque({0, 0, 1}, ForceMode::Impulse);
    run(kFrame);
    EXPECT_GT(rb.angular_velocity().z, 1);
}

TEST_F(RigidbodyTest, KinematicFreezeAndRelease) {
    ground();
    Rigidbody& rb = ball("Ball", {0, 10, 0});
    run(0.5f);
    // The ball must be falling fast here, or the zero velocity after the switch would prove
    // nothing.
    ASSERT_LT(rb.velocity().y, -3.f);

    rb.set_kinematic(true);
    EXPECT_EQ(rb.velocity(), Vec3(0));
    const float frozen_at = rb.transform().position().y;
    run(1);
    EXPECT_FLOAT_EQ(rb.transform().position().y, frozen_at);
    rb.add_force({0, 1000, 0}, ForceMode::Impulse);  // ignored while kinematic
    run(0.2f);
    EXPECT_FLOAT_EQ(rb.transform().position().y, frozen_at);

    rb.set_kinematic(false);
    // The speed from before the freeze does not come back, nor does the impulse given during it.
    EXPECT_EQ(rb.velocity(), Vec3(0)) << "released at rest";
    run(0.2f);
    EXPECT_LT(rb.transform().position().y, frozen_at - 0.1f) << "falls again";
    run(3);
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.05f) << "lands on the ground";

    // Frozen and released while resting: it stays on the ground, it does not sink through.
    rb.set_kinematic(true);
    run(0.5f);
    rb.set_kinematic(false);
    run(2);
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, AKinematicBodyMovedByItsScriptPushesAndStillMeetsVolumes) {
    Rigidbody& pusher = ball("Pusher", {0, 0, -3}, 1, false);
    pusher.set_kinematic(true);
    Rigidbody& target = ball("Target", {0, 0, 0}, 1, false);
    GameObject& zone = box("Zone", {0, 0, 3}, {2, 2, 2}, true);
    Recorder& zone_log = zone.add_component<Recorder>();
    for (int i = 0; i < 60; ++i) {
        // Moves 0.1 a frame from z = -3; the last step, i = 59, ends at -3 + 5.9 = 2.9.
        pusher.transform().set_position({0, 0, -3 + i * 0.1f});
        run(kFrame);
    }
    EXPECT_GT(target.transform().position().z, 2.f) << "pushed ahead";
    EXPECT_NEAR(pusher.transform().position().z, 2.9f, 1e-4f) << "the script decides where it is";
    // The zone spans z = 2 to 4 and the pusher, of radius 0.5, ends inside it. Many frames of
    // overlap still count as one contact.
    EXPECT_EQ(std::count(zone_log.contacts.begin(), zone_log.contacts.end(), "Pusher"), 1);
}

TEST_F(RigidbodyTest, TimeScaleZeroFreezesAndFasterScaleRunsMoreSubsteps) {
    Rigidbody& rb = ball("Ball", {0, 0, 0}, 1, false);
    rb.set_velocity({1, 0, 0});
    engine::Time::set_scale(0);
    run(1);
    EXPECT_FLOAT_EQ(rb.transform().position().x, 0.f);
    // At scale zero no simulated time passes, so the physics takes no step even though frames go
    // on.
    EXPECT_EQ(scene().extension<engine::PhysicsWorld>().substeps_last_frame(), 0);
    engine::Time::set_scale(1.5f);
    run(1);
    // One second of frames at scale 1.5 is 1.5 s of simulated time, at 1 unit per second.
    EXPECT_NEAR(rb.transform().position().x, 1.5f, 0.02f);
    // The scale is set on the class and not on this test's engine, so it is put back to 1.
    engine::Time::set_scale(1);
}

TEST_F(RigidbodyTest, CollidersOnABodyFollowItAndBoxSizeChangesApply) {
    GameObject& crate = box("Crate", {0, 3, 0}, {1, 1, 1});
    Rigidbody& rb = crate.add_component<Rigidbody>();
    ground();
    run(2);
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.05f);
    // The crate rests with its centre at 0.5, so growing to 3 puts its lower face at -1, inside
    // the ground. The physics has to push it out until the centre stands at half the new height,
    // 1.5.
    crate.get_component<engine::BoxCollider>()->size = {3, 3, 3};
    run(2);
    EXPECT_NEAR(rb.transform().position().y, 1.5f, 0.05f) << "the bigger box stands on the ground";
}

TEST_F(RigidbodyTest, ARenderMeshServesAsARoad) {
    GameObject& road = object("Road", {0, 2, 0});
    road.transform().set_local_scale({2, 1, 2});
    // A 10 by 10 plane scaled by 2 reaches from -10 to 10, while unscaled it would end at 5 and
    // miss the ball at x = 9. It lies at y = 2, so the ball rests at 2.5.
    road.add_component<engine::MeshCollider>().mesh = engine::Mesh::plane("road", 10, 10);
    Rigidbody& rb = ball("Ball", {9, 5, 0});  // inside only because of the scale
    run(2);
    EXPECT_NEAR(rb.transform().position().y, 2.5f, 0.05f);
}

TEST_F(RigidbodyTest, RaycastSeesSolidsNotTriggers) {
    ground();
    // Spans y = 4.5 to 5.5, right across the ray, so a ray that counted triggers would stop after
    // 4.5 and not reach the ground at 10.
    box("Veil", {0, 5, 0}, {4, 1, 4}, true);
    run(kFrame);  // fields set after adding apply at the next step
    engine::RaycastHit hit;
    // A fatal check, because the lines below follow hit.collider, which a miss gives no reason to
    // rely on.
    ASSERT_TRUE(scene().extension<engine::PhysicsWorld>().raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.collider->game_object().name, "Ground");
    EXPECT_NEAR(hit.distance, 10.f, 0.01f);
}

}  // namespace
}  // namespace physics_test
