/*
 * Exercises the scripts that turn a camera rig or an arrow towards something: a rig that slides
 * sideways round a centre, one that looks up the object tagged Player, one given its target
 * directly, and an arrow that picks its target from a list by index. Each test builds its scene in
 * load, steps whole frames and then compares position or forward direction. Targets are moved,
 * destroyed or left out to show which reference a script keeps and when it leaves the rotation
 * alone.
 */
#include "game/motion/camera_rigs.h"

#include <glm/geometric.hpp>

#include "motion_fixture.h"

namespace motion_test {
namespace {

using RigTest = MotionTest;

// The point must differ from the object's position, because a zero vector has no direction to
// normalize.
Vec3 towards(const GameObject& from, Vec3 point) { return glm::normalize(point - from.transform().position()); }

TEST_F(RigTest, CirclingRigSlidesSidewaysAndKeepsFacing) {
    GameObject* rig = nullptr;
    load([&](Scene& s) {
        auto& r = place(s, "Rig", {0, 0, 0}).add_component<game::camraRoutatiuon>();
        r.target = engine::weak(place(s, "Centre", {0, 0, 10}).transform());
        rig = &r.game_object();
    });
    // One unit in half a second is a speed of 2 units a second. The facing below is measured from
    // the new position, so the rig has to turn after it slides.
    step(1, 0.5f);  // 1 unit along its right axis
    expect_near(rig->transform().position(), {1, 0, 0});
    expect_near(rig->transform().forward(), towards(*rig, {0, 0, 10}));

    step(20, 0.5f);
    // Each step is a straight line at right angles to the view, which lengthens the radius: the
    // first takes it from 10 to the root of 101, about 10.05.
    EXPECT_GT(glm::distance(rig->transform().position(), Vec3(0, 0, 10)), 10.f);  // drifts outwards

    const Vec3 held = rig->transform().position();
    engine::Time::set_scale(0);
    step(5, 0.5f);
    EXPECT_EQ(rig->transform().position(), held);
}

TEST_F(RigTest, HelicopterRigFindsThePlayerAtItsFirstFrameAndKeepsIt) {
    GameObject *rig = nullptr, *truck = nullptr;
    load([&](Scene& s) {
        truck = &place(s, "Truck", {5, 0, 5});
        truck->tag = "Player";
        rig = &place(s, "Heli", {0, 10, 0});
        rig->add_component<game::lootatcar>();
    });
    step(1);
    expect_near(rig->transform().forward(), towards(*rig, {5, 0, 5}));

    // A new truck takes the tag: the rig still faces the one it found.
    truck->tag = "Untagged";
    GameObject& other = place(*engine_.scenes().current(), "Truck2", {-5, 0, 0});
    other.tag = "Player";
    // The old truck and Truck2 now lie in different directions from the rig, so the check tells
    // following the found object from following the tag.
    truck->transform().set_position({0, 0, 8});
    step(1);
    expect_near(rig->transform().forward(), towards(*rig, {0, 0, 8}));

    GameObject::destroy(*truck);
    // A destroyed object lasts to the end of its frame, so the second frame is the one that runs
    // without the truck.
    step(2);  // gone: skipped
    expect_near(rig->transform().forward(), towards(*rig, {0, 0, 8}));
}

TEST_F(RigTest, HelicopterRigEnabledLaterFindsThePlayerThen) {
    GameObject* rig = nullptr;
    game::lootatcar* look = nullptr;
    load([&](Scene& s) {
        rig = &place(s, "Heli", {0, 10, 0});
        look = &rig->add_component<game::lootatcar>();
        // Disabled while the scene is being built, before a first frame can run the lookup.
        look->set_enabled(false);
    });
    step(3);
    EXPECT_EQ(rig->transform().rotation(), engine::Quat(1, 0, 0, 0));
    EXPECT_EQ(log_count("no object tagged"), 0);  // not looked up while disabled

    GameObject& truck = place(*engine_.scenes().current(), "Truck", {-4, 0, 3});
    truck.tag = "Player";
    look->set_enabled(true);
    step(1);
    expect_near(rig->transform().forward(), towards(*rig, {-4, 0, 3}));
}

TEST_F(RigTest, HelicopterRigWithNoPlayerSaysSoAndStaysStill) {
    GameObject* rig = nullptr;
    load([&](Scene& s) {
        rig = &place(s, "Heli", {0, 10, 0});
        rig->add_component<game::lootatcar>();
    });
    step(3);
    EXPECT_EQ(rig->transform().rotation(), engine::Quat(1, 0, 0, 0));
    // Three frames without a player give one line, not three.
    EXPECT_EQ(log_count("'Heli': no object tagged \"Player\""), 1);
}

TEST_F(RigTest, LookRigFacesItsTargetWhileItExists) {
    GameObject *rig = nullptr, *target = nullptr;
    load([&](Scene& s) {
        target = &place(s, "Target", {0, 5, 5});
        rig = &place(s, "Rig", {0, 0, 0});
        rig->add_component<game::camera_look>().target = engine::weak(*target);
    });
    step(1);
    expect_near(rig->transform().forward(), glm::normalize(Vec3(0, 5, 5)));
    GameObject::destroy(*target);
    step(2);
    expect_near(rig->transform().forward(), glm::normalize(Vec3(0, 5, 5)));
}

TEST_F(RigTest, ArrowPointsAtItsEntryAndIgnoresAnIndexOutsideTheList) {
    // The list has two entries, so 0 and 1 are valid while -1 and 2 lie just outside either end.
    for (int i : {-1, 0, 1, 2}) {
        SCOPED_TRACE(i);
        game::ArrowDirection* arrow = nullptr;
        load([&](Scene& s) {
            arrow = &place(s, "Arrow", {0, 0, 0}).add_component<game::ArrowDirection>();
            arrow->target = {engine::weak(place(s, "A", {10, 0, 0})), engine::weak(place(s, "B", {-10, 0, 0}))};
            arrow->i = i;
        });
        // A turn of 30 degrees matches neither target direction, so a rotation left alone can be
        // told from one that was written.
        arrow->game_object().transform().set_rotation(engine::euler({0, 30, 0}));
        const engine::Quat start = arrow->game_object().transform().rotation();
        step(2);
        const engine::Quat now = arrow->game_object().transform().rotation();
        if (i == 0) expect_near(now * engine::kForward, {1, 0, 0});
        else if (i == 1) expect_near(now * engine::kForward, {-1, 0, 0});
        else EXPECT_EQ(now, start);
    }
}

}  // namespace
}  // namespace motion_test
