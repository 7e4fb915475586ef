// Rotation signs, facing, euler angles and angle helpers.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace {

using engine::Quat;
using engine::Vec3;

bool near(const Vec3& a, const Vec3& b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

struct TurnCase {
    Vec3 axis;
    Vec3 from;
    Vec3 to;  // where `from` goes after +90 degrees about `axis`
};

class RotationSign : public testing::TestWithParam<TurnCase> {};

TEST_P(RotationSign, PositiveAnglesTurnTheWayTheGameExpects) {
    const TurnCase c = GetParam();
    EXPECT_TRUE(near(engine::angle_axis(90, c.axis) * c.from, c.to));
    EXPECT_TRUE(near(engine::euler(c.axis * 90.f) * c.from, c.to));
}

INSTANTIATE_TEST_SUITE_P(Axes, RotationSign,
                         testing::Values(TurnCase{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},    // y: +z towards +x
                                         TurnCase{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // x: +z towards -y
                                         TurnCase{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}));  // z: +x towards +y

class TransformTest : public testing::Test {
protected:
    engine::Engine eng;
    engine::Scene scene{"T", 0};
    engine::Transform& t = scene.create_object("t").transform();
};

TEST_F(TransformTest, LocalTurnsComposeAboutTheObjectsOwnAxes) {
    t.rotate_local(90, {0, 1, 0});  // now facing +x
    t.rotate_local(90, {1, 0, 0});  // about its own x (world -z): its forward dips to -y
    EXPECT_TRUE(near(t.forward(), {0, -1, 0}));
    EXPECT_TRUE(near(t.right(), {0, 0, -1}));
}

TEST_F(TransformTest, LookAtPointsForwardWithWorldUp) {
    t.set_position({1, 1, 1});
    t.look_at({4, 1, 1});
    EXPECT_TRUE(near(t.forward(), {1, 0, 0}));
    EXPECT_TRUE(near(t.up(), {0, 1, 0}));

    t.look_at({1, 4, 4});  // up and ahead: stays level sideways
    EXPECT_TRUE(near(t.forward(), glm::normalize(Vec3(0, 1, 1))));
    EXPECT_NEAR(t.right().y, 0, 1e-5);
    EXPECT_GT(t.up().y, 0);

    t.look_at({1, 9, 1});  // straight up: a valid rotation, forward still right
    EXPECT_TRUE(near(t.forward(), {0, 1, 0}));
    const Vec3 before = t.forward();
    t.look_at(t.position());  // no direction: unchanged
    EXPECT_TRUE(near(t.forward(), before));
}

TEST_F(TransformTest, ChildPoseFollowsItsParent) {
    auto& parent = scene.create_object("p");
    auto& child = scene.create_object("c", &parent);
    child.transform().set_local_position({0, 0, 2});
    parent.transform().set_position({1, 0, 0});
    parent.transform().set_rotation(engine::euler({0, 90, 0}));
    EXPECT_TRUE(near(child.transform().position(), {3, 0, 0}));
    child.transform().set_position({1, 5, 0});
    EXPECT_TRUE(near(child.transform().local_position(), {0, 5, 0}));
    child.transform().translate_local({0, 0, 1});  // along its own forward, which is +x
    EXPECT_TRUE(near(child.transform().position(), {2, 5, 0}));
}

TEST_F(TransformTest, AWorldPoseReadOnceStillFollowsEveryLaterMove) {
    // World poses are kept between reads: each change above an object must reach it.
    auto& top = scene.create_object("top");
    auto& mid = scene.create_object("mid", &top);
    auto& leaf = scene.create_object("leaf", &mid);
    leaf.transform().set_local_position({0, 0, 1});
    EXPECT_TRUE(near(leaf.transform().position(), {0, 0, 1}));

    top.transform().set_position({5, 0, 0});  // two levels up
    EXPECT_TRUE(near(leaf.transform().position(), {5, 0, 1}));
    mid.transform().set_local_scale({2, 2, 2});
    EXPECT_TRUE(near(leaf.transform().position(), {5, 0, 2}));
    top.transform().set_rotation(engine::euler({0, 90, 0}));
    EXPECT_TRUE(near(leaf.transform().position(), {7, 0, 0}));

    auto& other = scene.create_object("other");
    other.transform().set_position({0, 10, 0});
    EXPECT_TRUE(near(other.transform().position(), {0, 10, 0}));
    mid.set_parent(&other, false);  // keeps its local pose: the leaf moves with its new parent
    EXPECT_TRUE(near(leaf.transform().position(), {0, 10, 2}));
    mid.set_parent(nullptr, true);  // keeps its world pose
    EXPECT_TRUE(near(leaf.transform().position(), {0, 10, 2}));
    other.transform().set_position({0, 20, 0});
    EXPECT_TRUE(near(leaf.transform().position(), {0, 10, 2}));
}

TEST(Angles, EulerAnglesRoundTrip) {
    for (Vec3 d : {Vec3(0, 0, 0), Vec3(10, 20, 30), Vec3(350, 180, 5), Vec3(80, 270, 300), Vec3(0, 359, 0)}) {
        const Quat q = engine::euler(d);
        const Vec3 back = engine::euler_angles(q);
        EXPECT_LT(engine::angle_between(engine::euler(back), q), 0.01f) << d.x << " " << d.y << " " << d.z;
        EXPECT_TRUE(near(back, d, 1e-2f)) << back.x << " " << back.y << " " << back.z;
    }
    // Straight up or down: other angles may come back, but the same rotation.
    const Quat up = engine::euler({90, 40, 10});
    EXPECT_LT(engine::angle_between(engine::euler(engine::euler_angles(up)), up), 0.05f);
}

TEST(Angles, YawAndShortWayInterpolation) {
    EXPECT_NEAR(engine::yaw_of(engine::euler({0, 90, 0})), 90, 1e-3);
    EXPECT_NEAR(engine::yaw_of(engine::euler({0, -90, 0})), 270, 1e-3);
    EXPECT_NEAR(engine::yaw_of(engine::euler({30, 45, 0})), 45, 1e-3);  // pitch does not change heading

    EXPECT_FLOAT_EQ(engine::lerp_angle(10, 350, 1), -10);  // short way round: down through 0
    EXPECT_FLOAT_EQ(engine::lerp_angle(10, 350, 0.5f), 0);
    EXPECT_FLOAT_EQ(engine::lerp_angle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(engine::lerp_angle(350, -10, 0.5f), 350);  // the same heading
    EXPECT_FLOAT_EQ(engine::lerp_angle(0, 90, 2), 90);          // t clamped
    EXPECT_FLOAT_EQ(engine::delta_angle(170, -170), 20);
    EXPECT_FLOAT_EQ(engine::delta_angle(0, 720 + 30), 30);
}

}  // namespace
