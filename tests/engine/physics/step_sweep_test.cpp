// A walking body (Rigidbody::sweep_moves) stepped by its script through its transform, as the
// dog walks: thin solids in its way stop it where a plain body's steps land beyond them, it
// slides along a wall it meets at an angle, the ground it walks on and volumes never stop it,
// and a long move is still a jump to a new place.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// A dog's shape: a capsule along z, its foot at the object's origin.
engine::Rigidbody& walker(engine::Scene& scene, const Vec3& at, bool swept) {
    GameObject& o = scene.create_object(swept ? "Walker" : "Plain");
    o.transform().set_position(at);
    auto& c = o.add_component<engine::CapsuleCollider>();
    c.radius = 0.35f;
    c.height = 1.2f;
    c.direction = 2;
    c.center = {0, 0.35f, 0};
    auto& rb = o.add_component<engine::Rigidbody>();
    rb.set_mass(30);
    rb.set_freeze_rotation(true);
    rb.sweep_moves = swept;
    return rb;
}

class StepSweepTest : public PhysicsTest {
protected:
    // Walks the body along +z at `speed` for `seconds`, `sideways` units along x per unit along z.
    void walk(engine::Rigidbody& body, float speed, float seconds, float sideways = 0) {
        for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) {
            const Vec3 p = body.transform().position();
            body.transform().set_position(p + Vec3(sideways, 0, 1) * (speed * kFrame));
            run(kFrame);
        }
    }
};

TEST_F(StepSweepTest, ThinSolidsStopAWalkerWhereAPlainBodyStepsThrough) {
    ground();
    box("Plank", {0, 0.5f, 5}, {6, 0.5f, 0.2f});  // a hurdle's plank, a hand above the ground
    box("Bar", {0, 1, 5}, {6, 0.35f, 0.35f});
    box("Volume", {0, 1, 2.5f}, {6, 2, 1}, true);
    engine::Rigidbody& swept = walker(scene(), {-1.5f, 0, 0}, true);
    engine::Rigidbody& plain = walker(scene(), {1.5f, 0, 0}, false);
    walk(swept, 15, 1);
    walk(plain, 15, 1);
    const Vec3 s = swept.transform().position(), p = plain.transform().position();
    EXPECT_NEAR(s.z + 0.6f, 5 - 0.1f, 0.05f) << "through the volume, its nose stops at the plank's face";
    EXPECT_GT(s.y, -0.05f) << "never pushed into the ground";
    EXPECT_TRUE(p.z > 5.5f || p.y < -0.1f) << "a plain body's steps land beyond the plank or under the ground: " << p.z
                                            << ", " << p.y;
}

TEST_F(StepSweepTest, AWalkerSlidesAlongAWallMetAtAnAngleAndALongMoveJumps) {
    ground();
    box("Wall", {1.2f, 2, 0}, {0.3f, 4, 40});
    engine::Rigidbody& dog = walker(scene(), {0, 0, -10}, true);
    walk(dog, 10, 1, 0.5f);  // towards the wall, at about 27 degrees
    const Vec3 p = dog.transform().position();
    EXPECT_LT(p.x, 1.2f - 0.15f - 0.3f) << "held on its side of the wall";
    EXPECT_GT(p.z, -10 + 9.5f) << "sliding on along it, not stuck where it met it";

    dog.transform().set_position({5, 0, p.z});  // a place, not a step
    run(kFrame);
    EXPECT_NEAR(dog.transform().position().x, 5, 1e-3f);
}

}  // namespace
}  // namespace physics_test
