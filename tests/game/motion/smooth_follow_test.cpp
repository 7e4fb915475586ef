/*
 * Checks the chase camera rig by stepping a small scene and comparing the camera's place and view
 * with worked-out ones. SetUp makes one truck and one rig at the origin; a test then moves or
 * turns the truck, steps the engine and reads the camera. Expected places come from the heading,
 * the rig's distance of 32 and its height of 14. One test builds its own scenes with two trucks
 * instead, to see which is followed.
 */
#include "game/motion/smooth_follow.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/frontend/menucontroller.h"
#include "game/motion/follow_chosen_truck.h"
#include "game/state/shared_state.h"
#include "motion_fixture.h"

namespace motion_test {
namespace {

// Drives its object forward one unit in each frame step.
class Drive : public engine::Behaviour {
public:
    void frame() override { transform().set_position(transform().position() + Vec3(0, 0, 1)); }
};

class SmoothFollowTest : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        load([&](Scene& s) {
            truck_ = &place(s, "Truck", {0, 0, 0});
            cam_ = &place(s, "Cam", {0, 0, 0}).add_component<game::SmoothFollow>();
        });
        // The reference is an object path looked up in the loaded scene, so the truck must exist
        // before this line.
        set_field(*cam_, "target", nlohmann::json::array({"Truck"}));
    }

    engine::Transform& cam() { return cam_->game_object().transform(); }
    void turn_truck(float yaw) { truck_->transform().set_rotation(engine::euler({0, yaw, 0})); }
    float cam_yaw() { return engine::yaw_of(cam().rotation()); }
    // Where the rig stands for a heading, behind the truck at the rig's height.
    Vec3 behind(float heading) {
        // For a truck at the origin, heading 0 gives (0, 14, -32) and heading 90 gives (-32, 14,
        // 0). The height is a world height, not one above the truck.
        const Vec3 t = truck_->transform().position();
        const float h = glm::radians(heading);
        return {t.x - std::sin(h) * cam_->distance, cam_->height, t.z - std::cos(h) * cam_->distance};
    }
    void expect_aims_at_ground_point() {
        const Vec3 t = truck_->transform().position();
        expect_near(cam().forward(), glm::normalize(Vec3(t.x, 0, t.z) - cam().position()));
    }

    GameObject* truck_ = nullptr;
    game::SmoothFollow* cam_ = nullptr;
};

TEST_F(SmoothFollowTest, HeadingCatchesUpWithATurnWhilePlacementFollowsAtOnce) {
    step(1);
    expect_near(cam().position(), {0, 14, -32});
    expect_aims_at_ground_point();

    turn_truck(90);
    const float keep = 1 - 5 * kFrame;  // each frame closes 5 x frame time of the gap
    for (int n = 1; n <= 30; ++n) {
        step(1);
        // Each frame leaves 11/12 of the gap, so the heading is 7.5 degrees after the first frame
        // and about 83.4 after the thirtieth.
        const float heading = 90 - 90 * std::pow(keep, static_cast<float>(n));
        ASSERT_NEAR(cam_yaw(), heading, 1e-2f) << "frame " << n;
        expect_near(cam().position(), behind(heading), 1e-3f);
    }
    step(600);
    EXPECT_NEAR(cam_yaw(), 90, 1e-2f);
}

TEST_F(SmoothFollowTest, FollowsWhereTheTargetEndsTheFrame) {
    // Three frames take the truck to z = 3, so the camera belongs at -29. A rig placed before
    // Drive runs would be a unit behind, at -30.
    truck_->add_component<Drive>();  // runs after the rig in the frame step
    step(3);
    expect_near(cam().position(), {0, 14, 3 - 32});
}

TEST_F(SmoothFollowTest, HoldsItsHeightOnAHillAndAimsAtTheGroundPoint) {
    truck_->transform().set_position({3, 20, 4});
    step(1);
    EXPECT_FLOAT_EQ(cam().position().y, 14);
    expect_aims_at_ground_point();
}

TEST_F(SmoothFollowTest, ExtraPitchRaisesTheView) {
    cam_->routationX = 10;
    step(1);
    // From 14 up, a ground point 32 away lies about 23.6 degrees below the horizon; the extra 10
    // leaves about 13.6.
    const float aimed = glm::degrees(std::atan2(-14.f, 32.f));
    EXPECT_NEAR(glm::degrees(std::asin(cam().forward().y)), aimed + 10, 1e-3f);
    EXPECT_NEAR(cam_yaw(), 0, 1e-3f);
}

TEST_F(SmoothFollowTest, TurnsTheShortWayRound) {
    step(1);
    turn_truck(350);
    step(1);
    // The short way to 350 is -10 degrees, and one frame closes 1/12 of it, about -0.83. That
    // swings the camera to positive x; the long way would give negative x.
    EXPECT_NEAR(engine::delta_angle(0, cam_yaw()), -10 * 5 * kFrame, 1e-3f);
    EXPECT_GT(cam().position().x, 0);
}

TEST_F(SmoothFollowTest, FrozenTimeKeepsTheHeadingButStillPlacesTheRig) {
    step(1);
    // At scale 0 no time passes, so none of the 90 degree gap closes. Placement does not depend on
    // time and still follows the truck, to z = 10 - 32 = -22.
    engine::Time::set_scale(0);
    turn_truck(90);
    truck_->transform().set_position({10, 0, 10});
    step(5);
    EXPECT_NEAR(engine::delta_angle(0, cam_yaw()), 0, 1e-3f);
    expect_near(cam().position(), {10, 14, -22});
    expect_aims_at_ground_point();
}

TEST_F(SmoothFollowTest, MissingTargetLeavesTheRigAlone) {
    step(1);
    const Vec3 pos = cam().position();
    cam_->a = 1;  // past the list
    truck_->transform().set_position({50, 0, 50});
    step(1);
    EXPECT_EQ(cam().position(), pos);

    cam_->a = 0;
    GameObject::destroy(*truck_);
    step(1);  // the truck lasts to the end of this frame
    // Read after that frame, since the rig may still follow the truck during it; from here the
    // pose must stay exactly equal.
    const Vec3 last = cam().position();
    const engine::Quat last_rot = cam().rotation();
    step(2);
    EXPECT_EQ(cam().position(), last);
    EXPECT_EQ(cam().rotation(), last_rot);
}

TEST_F(SmoothFollowTest, ChangeCameraAlternatesThePresets) {
    const engine::OperationInfo* change = cam_->class_info().find_operation("ChangeCamera");
    ASSERT_NE(change, nullptr);
    struct Press {
        float distance, height;
        int camera_lines;
    };
    // The line counts are running totals. Switching to 7 and 2.75 logs no "Camera" line, so the
    // total stays at 1 on the second press and reaches 2 on the third.
    for (const Press& want : {Press{10, 2.7f, 1}, Press{7, 2.75f, 1}, Press{10, 2.7f, 2}}) {
        EXPECT_EQ(change->invoke(*cam_, {}), "");
        EXPECT_FLOAT_EQ(cam_->distance, want.distance);
        EXPECT_FLOAT_EQ(cam_->height, want.height);
        int lines = 0;
        for (const auto& line : engine::log::lines())
            lines += line.text == "Camera" && line.level == engine::log::Level::Debug;
        EXPECT_EQ(lines, want.camera_lines);
    }
}

TEST_F(SmoothFollowTest, UnknownPresetAndFirstViewChangeNothing) {
    set_field(*cam_, "currentCamera", 3);
    cam_->ChangeCamera();
    cam_->firstView();
    EXPECT_FLOAT_EQ(cam_->distance, 32);
    EXPECT_FLOAT_EQ(cam_->height, 14);
    EXPECT_EQ(log_count("Camera"), 0);
}

}  // namespace
}  // namespace motion_test

namespace motion_test {

using FollowChosenTruckTest = MotionTest;

TEST_F(FollowChosenTruckTest, TheCameraFollowsTheChosenTruckOrTheFirst) {
    // The list holds two trucks, so 5 and -1 are both out of range and fall back to index 0.
    for (auto [car, followed] : {std::pair{1, 1}, {0, 0}, {5, 0}, {-1, 0}}) {
        game::state::reset();
        game::Menucontroller::Current_car = car;
        Scene& scene = load([](Scene&) {});
        scene.create_object("truck0");
        scene.create_object("truck1");
        auto& cam = scene.create_object("FollowCam");
        auto& follow = cam.add_component<game::SmoothFollow>();
        set_field(follow, "target", nlohmann::json::array({"truck0", "truck1"}));
        cam.add_component<game::FollowChosenTruck>();
        step();
        EXPECT_EQ(follow.a, followed) << "car " << car;
    }
}

}  // namespace motion_test

namespace motion_test {

// Boxes drawn in the way of the chase camera: it rises over a low one, pulls in in front of
// the others and never ends up inside one; the followed truck's own parts do not count.
TEST_F(SmoothFollowTest, RisesOverLowThingsAndPullsInInFrontOfTheRest) {
    struct Case {
        const char* what;
        Vec3 centre, size;
        bool on_truck;   // a part of the followed truck
        float max_back;  // the camera stays at most this far behind the truck (z)
        // At 0 the height goes unchecked; above 0 the camera must also keep its full distance of
        // 32.
        float min_height;
    };
    // The wall's near face is at z = -19.5, the limit for the camera there. The beam spans z -33
    // to -31 round the usual spot, so the camera must come in to -30.5 or nearer.
    const Case cases[] = {
        {"a wall across the road behind the truck", {0, 5, -20}, {30, 40, 1}, false, 20 - 0.5f, 0},
        {"a gate beam round the camera's spot", {0, 14, -32}, {12, 2, 2}, false, 31 - 0.5f, 0},
        {"the truck's own body", {0, 3, -10}, {4, 6, 30}, true, 32, 14},
        // Looked over from a little higher, at the full distance.
        {"a railing just behind the truck", {0, 1.5f, -3}, {30, 3, 0.3f}, false, 32, 14.5f},
    };
    engine::ensure_builtin_render_assets(engine::Assets::shared());
    auto mesh = engine::Assets::shared().find<engine::Mesh>("box");
    auto material = engine::Assets::shared().find<engine::Material>("default");
    ASSERT_TRUE(mesh && material);
    for (const Case& c : cases) {
        GameObject& box = truck_->scene().create_object("Obstacle");
        if (c.on_truck) box.set_parent(truck_);
        box.transform().set_position(c.centre);
        box.transform().set_local_scale(c.size);
        auto& r = box.add_component<engine::Renderer>();
        r.mesh = mesh;
        r.set_shared_material(material);
        step(1);
        const Vec3 at = cam().position();
        EXPECT_GE(at.z, -c.max_back - 1e-3f) << c.what;
        if (c.min_height > 0) {
            EXPECT_NEAR(at.z, -32, 1e-3f) << c.what << ": the camera pulled in";
            EXPECT_GE(at.y, c.min_height) << c.what;
        }
        const Vec3 lo = c.centre - c.size * 0.5f, hi = c.centre + c.size * 0.5f;
        const bool inside = glm::all(glm::greaterThan(at, lo)) && glm::all(glm::lessThan(at, hi));
        EXPECT_FALSE(inside && !c.on_truck) << c.what << ": the camera is inside it";
        expect_aims_at_ground_point();
        // A destroyed object lasts to the end of its frame, so the step below clears this box
        // before the next case measures anything.
        GameObject::destroy(box);
        step(1);
    }
    step(1);
    expect_near(cam().position(), {0, 14, -32});
}

}  // namespace motion_test
