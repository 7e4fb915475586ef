#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Rigidbody;

using PhysicsWorldTest = PhysicsTest;

TEST_F(PhysicsWorldTest, AVolumeOnAMovingBodyTravelsWithIt) {
    // A trigger on a child of the truck (a meeting point) must follow the truck.
    Rigidbody& carrier = ball("Carrier", {0, 0, 0}, 1, false);
    GameObject& volume = object("Meeting", {0, 0, 0}, &carrier.game_object());
    auto& box = volume.add_component<engine::BoxCollider>();
    box.size = {2, 2, 2};
    box.is_trigger = true;
    Recorder& volume_log = volume.add_component<Recorder>();
    GameObject& post = this->box("Post", {0, 0, 10}, {1, 1, 1});
    Recorder& post_log = post.add_component<Recorder>();
    carrier.set_velocity({0, 0, 5});
    run(1.5f);
    EXPECT_TRUE(volume_log.contacts.empty()) << "not at the post yet, and never with its own body";
    run(1);
    EXPECT_EQ(post_log.contacts, std::vector<std::string>{"Meeting"});
    EXPECT_EQ(volume_log.contacts, std::vector<std::string>{"Post"});
}

// The contact pools are sized for a level; a scene with more touching pairs than they hold still
// holds every body up.
TEST_F(PhysicsWorldTest, MoreRestingBodiesThanTheContactPoolsHoldAllStayOnTheGround) {
    ground();
    std::vector<Rigidbody*> balls;
    for (int x = 0; x < 27; ++x)
        for (int z = 0; z < 27; ++z)
            balls.push_back(&ball("Ball", {x * 1.5f - 20, 0.6f, z * 1.5f - 20}));
    run(1);
    for (Rigidbody* b : balls) ASSERT_NEAR(b->game_object().transform().position().y, 0.5f, 0.05f);
}

// Hundreds of pairs start touching in the same substep and go on resting: each is told once.
TEST_F(PhysicsWorldTest, EveryPairOfACrowdLandingTogetherStartsTouchingOnce) {
    Recorder& floor_log = ground().add_component<Recorder>();
    std::vector<Recorder*> logs;
    for (int x = 0; x < 15; ++x)
        for (int z = 0; z < 15; ++z)
            logs.push_back(&ball("Ball", {x * 1.5f - 10, 0.6f, z * 1.5f - 10}).game_object().add_component<Recorder>());
    run(2);
    EXPECT_EQ(floor_log.collisions.size(), logs.size());
    for (const Recorder* log : logs) ASSERT_EQ(log->collisions, std::vector<std::string>{"Ground"});
}

TEST_F(PhysicsWorldTest, ReloadingAndKeepingObjectsAcrossLoadsIsSafe) {
    ground();
    Rigidbody& kept = ball("Kept", {5, 20, 0});
    kept.game_object().add_component<Recorder>();
    for (int i = 0; i < 5; ++i) ball("Ball" + std::to_string(i), {float(i), 2, 0});
    box("Zone", {0, 1, 0}, {10, 2, 10}, true).add_component<Recorder>();
    run(0.5f);
    engine_.scenes().keep_across_loads(kept.game_object());
    engine_.scenes().load(0);
    run(0.1f);  // the load happens at the end of the first frame
    const float y = kept.transform().position().y;
    run(0.5f);
    EXPECT_LT(kept.transform().position().y, y - 0.5f) << "still falls, now in the kept objects' world";
    EXPECT_EQ(scene().find("Ball0"), nullptr);
}

}  // namespace
}  // namespace physics_test
