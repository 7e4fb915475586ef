#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "vehicle_fixture.h"

namespace vehicle_test {
namespace {

TEST_F(VehicleTest, StandsOnItsWheels) {
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(truck->wheel_on_ground(i)) << i;
    EXPECT_GT(body->transform().position().y, 0.05f) << "the chassis rides above the road";
    // The fixture has already run a second of settling, so the truck must be at rest here.
    EXPECT_NEAR(glm::length(body->velocity()), 0.f, 0.05f);
}

// The wheel flags the console reports: contact, the front wheels' steering, a slide at full
// lock, and no contact in the air.
TEST_F(VehicleTest, WheelStatesTellContactSteeringAndSkids) {
    // At rest, each wheel has full grip, no steering and a suspension that carries some load.
    for (int i = 0; i < engine::VehicleController::kWheelCount; ++i) {
        const engine::WheelState w = truck->wheel_state(i);
        EXPECT_TRUE(w.grounded && !w.skidding && w.grip == 1.f && w.steering == 0.f) << i;
        EXPECT_GT(w.suspension, 0.f) << i;
    }
    keys(true);
    run(4);
    keys(true, false, false, true);  // full right at speed
    bool skidded = false;
    // Looks at each frame of a second, because a slide may begin and end between two samples taken
    // further apart.
    for (int i = 0; i < 60; ++i) {
        run(kFrame);
        for (int w = 0; w < 4; ++w) skidded = skidded || truck->wheel_state(w).skidding;
    }
    EXPECT_TRUE(skidded) << "full lock at speed slides a tyre";
    EXPECT_GT(truck->wheel_state(0).steering, 5.f) << "right is positive";
    EXPECT_EQ(truck->wheel_state(0).steering, truck->wheel_state(1).steering);
    EXPECT_EQ(truck->wheel_state(2).steering, 0.f) << "the rear wheels do not steer";

    keys(false);
    // Puts the truck 20 units up with no rotation. One frame of falling is far too short to reach
    // the road, so no wheel can touch or skid.
    truck->place({0, 20, 0}, {1, 0, 0, 0});
    run(kFrame);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(truck->wheel_state(i).grounded || truck->wheel_state(i).skidding) << i;
}

TEST_F(VehicleTest, ReachesAndHoldsItsSpeedValue) {
    struct Case {
        float speed;
        float top;  // world units per second
    };
    for (const Case c : {Case{250, 25}, Case{400, 40}}) {
        SCOPED_TRACE(c.speed);
        truck->place({0, 0.5f, 0}, {1, 0, 0, 0});
        truck->speed = c.speed;
        keys(true);
        // Long enough to reach the top speed. The following two seconds record the lowest and
        // highest speed, which shows that it is held and not just passed.
        run(14);
        float low = 1e9f, high = 0;
        for (int i = 0; i < 120; ++i) {
            run(kFrame);
            low = std::min(low, truck->forward_speed());
            high = std::max(high, truck->forward_speed());
        }
        // A speed value of 250 stands for 25 units a second, so the truck must stay between 23.25
        // and 25.25; for 400 the limits are 37.2 and 40.4.
        EXPECT_GT(low, 0.93f * c.top);
        EXPECT_LT(high, 1.01f * c.top);
        EXPECT_NEAR(body->transform().position().x, 0.f, 0.5f) << "drives straight";
        EXPECT_GT(upright(), 0.99f);
    }
}

TEST_F(VehicleTest, TheDriftZoneValueIsClearlyFaster) {
    // The speed written while driving takes effect at once.
    keys(true);
    run(12);
    const float normal = truck->forward_speed();
    truck->speed = 400;
    run(10);
    // 400 / 250 is 1.6, so a factor of 1.4 leaves a margin for a truck that is still gaining
    // speed.
    EXPECT_GT(truck->forward_speed(), normal * 1.4f);
    truck->speed = 250;
    run(10);
    EXPECT_NEAR(truck->forward_speed(), normal, 0.05f * normal);
}

// At 83 km/h with full lock and the handbrake on (and the brake's drag of 2, as the truck's
// brake gives it), the rear lets go and the truck swings round into a drift: its heading turns
// well past the way it is going. Without the handbrake the same lock only pushes it wide. With
// the game truck's weight and turning drag, and the drift zone's light truck too.
TEST_F(VehicleTest, TheHandbrakeSlidesTheRearIntoADriftAtSpeed) {
    struct Case {
        float mass;
        bool handbrake;
    };
    for (const Case c : {Case{1400, true}, Case{30, true}, Case{1400, false}}) {
        SCOPED_TRACE(testing::Message() << "mass " << c.mass << (c.handbrake ? ", handbrake" : ", no handbrake"));
        body->set_mass(c.mass);
        body->set_angular_drag(8);
        body->set_drag(0.05f);
        truck->place({0, 0.5f, 0}, engine::Quat(1, 0, 0, 0));
        run(0.3f);
        body->set_velocity({0, 0, 83 / 3.6f});
        engine::DrivingInput::set_keyboard({true, false, false, true, c.handbrake});
        body->set_drag(2);
        float slip = 0;
        for (int i = 0; i < 45; ++i) {
            run(kFrame);
            const Vec3 v = body->velocity();
            if (glm::length(v) > 2) slip = std::max(slip, std::abs(engine::delta_angle(glm::degrees(std::atan2(v.x, v.z)), heading())));
        }
        keys(false);
        if (c.handbrake) {
            EXPECT_GT(slip, 25) << "the rear never let go";
            EXPECT_GT(heading(), 40) << "it ploughed on";
        } else {
            EXPECT_LT(slip, 15);
        }
        EXPECT_GT(upright(), 0.9f);
    }
}

TEST_F(VehicleTest, BrakesToAStopAndReversesOnTheBrakePedal) {
    keys(true);
    run(8);
    ASSERT_GT(truck->forward_speed(), 20.f);
    keys(false);
    // The gamepad's full brake only stops the truck: after three seconds it must stand still, not
    // roll backwards.
    engine::DrivingInput::set_gamepad({0, 1, 0, false});  // full brake
    run(3);
    EXPECT_LT(std::abs(truck->forward_speed()), 0.3f);
    // The gamepad brake has to be released first, or it would still hold the truck while the
    // keyboard asks for reverse.
    engine::DrivingInput::set_gamepad({});
    keys(false, true);  // the brake pedal, once stopped, reverses
    run(4);
    EXPECT_LT(truck->forward_speed(), -5.f);
    EXPECT_GT(truck->forward_speed(), -8.5f) << "reverse is slow";
}

TEST_F(VehicleTest, SteersBothWaysAndDoesNotFlipAtFullLock) {
    keys(true);
    run(3);
    keys(true, false, false, true);  // right
    run(1.5f);
    EXPECT_GT(engine::delta_angle(0, heading()), 20.f) << "right turns towards +x";
    // Full lock at top speed for a long while: it stays on its wheels.
    float lowest = 1;
    // 480 frames are eight seconds. The minimum is kept, so a short tip is noticed even if the
    // truck rights itself.
    for (int i = 0; i < 8 * 60; ++i) {
        run(kFrame);
        lowest = std::min(lowest, upright());
    }
    // upright() is the cosine of the lean, so 0.8 allows about 37 degrees.
    EXPECT_GT(lowest, 0.8f);
    keys(true, false, true, false);  // left
    const float before = heading();
    run(1);
    EXPECT_LT(engine::delta_angle(before, heading()), -20.f);
}

TEST_F(VehicleTest, KeepsWorkingAfterAFreezeAndMassChanges) {
    keys(true);
    run(4);
    // The up key stays held during the freeze: a kinematic body must neither move nor build up
    // velocity from the drive forces.
    body->set_kinematic(true);
    const Vec3 frozen = body->transform().position();
    run(2);
    EXPECT_EQ(body->transform().position(), frozen);
    EXPECT_EQ(body->velocity(), Vec3(0));

    body->set_kinematic(false);
    run(0.5f);
    // The key was never released, so the truck must pull away by itself once the body is dynamic
    // again.
    EXPECT_GT(truck->forward_speed(), 2.f) << "drives off again";
    body->set_mass(30);  // the drift zone's light truck still drives
    run(3);
    EXPECT_GT(upright(), 0.9f);
    body->set_mass(1400);
    run(12);
    EXPECT_NEAR(truck->forward_speed(), truck->top_speed(), 0.07f * truck->top_speed());
    EXPECT_GT(body->transform().position().y, -0.2f) << "never sank into the road";
}

// The drawn wheels follow the simulated ones: they spin with the road, the front pair steers
// while the rear pair keeps straight, and each rides its suspension with its tyre on the road.
TEST_F(VehicleTest, DrawnWheelsSpinSteerAndRideTheSuspension) {
    std::vector<engine::GameObject*> drawn;
    for (const char* name : {"FL", "FR", "RL", "RR"}) {
        engine::GameObject& w = scene().create_object(name);
        w.set_parent(&body->game_object());
        drawn.push_back(&w);
        // The order matters: entry i is drawn from simulated wheel i, and the checks below take 0
        // and 1 as the front pair.
        truck->wheels.push_back(engine::weak(&w));
    }
    keys(true, false, false, true);
    run(0.6f);
    const engine::Quat body_turn = body->transform().rotation();
    std::vector<Vec3> spokes;
    for (int i = 0; i < 4; ++i) {
        const engine::Transform& w = drawn[size_t(i)]->transform();
        SCOPED_TRACE(i);
        // Where the wheel rolls: square to its axle (a spinning wheel's own forward tumbles).
        const Vec3 rolls = glm::cross(w.rotation() * Vec3(1, 0, 0), engine::kWorldUp);
        // The wheel's rolling direction as a yaw, relative to the body's yaw. Without taking the
        // body's turn away, the rear wheels would seem to steer as well.
        const float steer = engine::delta_angle(engine::yaw_of(body_turn), glm::degrees(std::atan2(rolls.x, rolls.z)));
        if (i < 2) EXPECT_GT(steer, 5.f) << "front wheels steer right";
        else EXPECT_NEAR(steer, 0.f, 0.5f) << "rear wheels keep straight";
        // Moves the wheel's position into the body's frame, where its distance from the middle
        // must be half the track on either side, and its height must lie between the mount and a
        // fully extended suspension.
        const Vec3 local = glm::inverse(body_turn) * (w.position() - body->transform().position());
        EXPECT_NEAR(std::abs(local.x), truck->half_track, 0.01f);
        EXPECT_LT(local.y, truck->mount_height);
        EXPECT_GT(local.y, truck->mount_height - truck->suspension_rest_length - 0.01f);
        EXPECT_NEAR(w.position().y, truck->wheel_radius, 0.08f) << "the tyre stands on the road";
        // Keeps the direction of one spoke, to be compared after three more frames. A dot product
        // below 0.999 means it turned by more than about 2.5 degrees.
        spokes.push_back(w.up());
    }
    run(kFrame * 3);
    for (int i = 0; i < 4; ++i)
        EXPECT_LT(glm::dot(spokes[size_t(i)], drawn[size_t(i)]->transform().up()), 0.999f) << "wheel " << i << " spins";
}

TEST_F(VehicleTest, PlaceStopsItAtThePose) {
    keys(true);
    run(4);
    // Gives the body a spin to lose, so the zero angular velocity after place() is a real change.
    body->add_torque({0, 50000, 0}, engine::ForceMode::Impulse);
    // Releases the up key, or the truck would drive away from the pose during the two seconds it
    // needs to drop and settle.
    keys(false);
    const engine::Quat facing = engine::euler({0, 90, 0});
    truck->place({50, 1, 20}, facing);
    EXPECT_EQ(body->velocity(), Vec3(0));
    EXPECT_EQ(body->angular_velocity(), Vec3(0));
    run(2);
    EXPECT_NEAR(body->transform().position().x, 50.f, 0.1f);
    EXPECT_NEAR(body->transform().position().z, 20.f, 0.1f);
    EXPECT_NEAR(engine::delta_angle(90, heading()), 0.f, 1.f);
    EXPECT_LT(glm::length(body->velocity()), 0.1f);
}

}  // namespace
}  // namespace vehicle_test
