/*
 * Checks followers that face their current point, move towards it at a speed in scaled time, and
 * go on to another point when a frame begins within minDist of it. Waypoints calls startfunc at
 * the end of an ordered run, while Waypoints1 goes back to its first point. The path helper
 * creates the follower and its points in one scene, and a counting subclass replaces the start
 * call so that it can be observed without a level controller.
 */
#include "game/motion/waypoints.h"

#include <glm/geometric.hpp>

#include "motion_fixture.h"

namespace motion_test {
namespace {

// Stands in for the level controller: counts the calls that would start the game.
class CountingWaypoints : public game::Waypoints {
public:
    int starts = 0;

private:
    // The base class makes this call at the end of the path; a virtual function can be overridden
    // even where it is private.
    void startfunc() override { ++starts; }
};

class WaypointsTest : public MotionTest {
protected:
    // A follower at `from` on a path through `points`.
    template <class Follower>
    Follower& path(Scene& s, Vec3 from, std::initializer_list<Vec3> points, float speed, float min_dist) {
        auto& f = place(s, "Follower", from).add_component<Follower>();
        int n = 0;
        // The points are named P0, P1 and so on. The follower holds them weakly, so destroying one
        // does not leave it with a dangling pointer.
        for (Vec3 p : points) f.waypoints.push_back(engine::weak(place(s, "P" + std::to_string(n++), p)));
        f.speed = speed;
        f.minDist = min_dist;
        return f;
    }
    static Vec3 at(const engine::Behaviour& b) { return b.game_object().transform().position(); }
};

TEST_F(WaypointsTest, RunsThePathOnceAndStartsTheGameAtTheLastPoint) {
    CountingWaypoints* f = nullptr;
    load([&](Scene& s) { f = &path<CountingWaypoints>(s, {0, 0, 0}, {{5, 0, 0}, {5, 0, 5}, {10, 0, 5}}, 10, 0.2f); });

    step(10);  // first leg, at speed, facing the point
    // Ten frames at 10 units a second cover about 1.67 units, well short of the first point at 5.
    expect_near(at(*f), {10 * 10 * kFrame, 0, 0});
    expect_near(f->game_object().transform().forward(), {1, 0, 0});

    // The three legs add up to 15 units, or 1.5 seconds at this speed, so 300 frames leave ample
    // time to show a second start.
    step(290);
    EXPECT_EQ(f->starts, 1);
    // The index stays on the last point instead of running past the list.
    EXPECT_EQ(f->num, 2);
    EXPECT_FALSE(f->atonce);
    EXPECT_LE(glm::distance(at(*f), Vec3(10, 0, 5)), 0.2f);

    const Vec3 parked = at(*f);
    step(60);
    EXPECT_EQ(at(*f), parked);
    EXPECT_EQ(f->starts, 1);
}

TEST_F(WaypointsTest, StartsTheGameOnlyInOrderAndWhileGoing) {
    struct Case {
        const char* name;
        bool rand, go;
        int starts;
    };
    for (const Case& c : {Case{"in order", false, true, 1}, Case{"random", true, true, 0}, Case{"stopped", false, false, 0}}) {
        SCOPED_TRACE(c.name);
        CountingWaypoints* f = nullptr;
        // Sitting on the last point: in order, the first frame would start the game.
        load([&](Scene& s) { f = &path<CountingWaypoints>(s, {0, 0, 0}, {{0, 0, 8}, {8, 0, 8}, {0, 0, 0}}, 5, 0.3f); });
        // Index 2 is the point the follower already sits on, so it has arrived in the first frame.
        f->num = 2;
        f->rand = c.rand;
        f->go = c.go;
        // Ten seconds at 5 units a second is 50 units, enough for several legs of at most 11.3, so
        // the random case picks more than once.
        step(600);
        EXPECT_EQ(f->starts, c.starts);
        EXPECT_GE(f->num, 0);
        EXPECT_LT(f->num, 3);
        if (!c.go) {
            EXPECT_EQ(f->num, 2);
            EXPECT_EQ(at(*f), Vec3(0, 0, 0));
        }
    }
}

TEST_F(WaypointsTest, WithNoLevelControllerThePathEndIsLoggedNotFollowed) {
    game::Waypoints* f = nullptr;
    load([&](Scene& s) { f = &path<game::Waypoints>(s, {0, 0, 0}, {{0, 0, 0}}, 5, 0.3f); });
    step(3);
    EXPECT_FALSE(f->atonce);
    // The end of the path is met with atonce cleared, and the frames after it add no second line.
    EXPECT_EQ(log_count("no level controller"), 1);
}

TEST_F(WaypointsTest, LoopingFollowerWithOnePointStaysOnIt) {
    game::Waypoints1* f = nullptr;
    load([&](Scene& s) { f = &path<game::Waypoints1>(s, {0, 0, 3}, {{0, 0, 0}}, 6, 0.1f); });
    step(120);
    // Advancing from the only entry wraps back to 0, so the index never leaves the list.
    EXPECT_EQ(f->num, 0);
    const Vec3 parked = at(*f);
    EXPECT_LE(glm::length(parked), 0.1f);
    step(30);
    EXPECT_EQ(at(*f), parked);
    EXPECT_EQ(f->num, 0);
}

TEST_F(WaypointsTest, LoopingFollowerGoesBackToItsFirstPoint) {
    game::Waypoints1* f = nullptr;
    load([&](Scene& s) { f = &path<game::Waypoints1>(s, {0, 0, 0}, {{0, 0, 0}, {0, 0, 2}}, 6, 0.1f); });
    step(1);
    // The follower starts on its first point, so the first frame already moves the index on.
    EXPECT_EQ(f->num, 1);
    step(60);  // 2 units at 6 per second is there well within a second
    EXPECT_EQ(f->num, 0);
    step(1);
    // Standing near z = 2 and heading for the origin, it must face backwards.
    expect_near(f->game_object().transform().forward(), {0, 0, -1});
}

TEST_F(WaypointsTest, ArrivalInTheFirstFrameAdvancesWithoutMoving) {
    game::Waypoints1* f = nullptr;
    load([&](Scene& s) { f = &path<game::Waypoints1>(s, {0.1f, 0, 0}, {{0, 0, 0}, {0, 0, 6}}, 6, 0.2f); });
    // The distance of 0.1 is within the radius of 0.2, and the frame that finds an arrival makes
    // no move.
    step(1);
    EXPECT_EQ(f->num, 1);
    EXPECT_EQ(at(*f), Vec3(0.1f, 0, 0));
    step(1);
    EXPECT_GT(at(*f).z, 0);
}

TEST_F(WaypointsTest, TravelsAtSpeedInScaledTimeAndPitchesTowardsThePoint) {
    for (float scale : {1.f, 0.5f, 0.f}) {
        SCOPED_TRACE(scale);
        game::Waypoints1* f = nullptr;
        load([&](Scene& s) { f = &path<game::Waypoints1>(s, {0, 0, 0}, {{0, 30, 40}, {0, 0, 0}}, 2, 0.1f); });
        engine::Time::set_scale(scale);
        step(4, 0.25f);  // one second
        // The point is 50 away, so its direction is (0, 0.6, 0.8). Four quarter seconds at speed 2
        // travel 2 units at scale 1, 1 unit at 0.5 and none at 0.
        expect_near(at(*f), Vec3(0, 0.6f, 0.8f) * 2.f * scale);
        if (scale > 0) expect_near(f->game_object().transform().forward(), {0, 0.6f, 0.8f});
    }
}

TEST_F(WaypointsTest, FrozenTimeStillDetectsArrival) {
    game::Waypoints1* f = nullptr;
    load([&](Scene& s) { f = &path<game::Waypoints1>(s, {0, 0, 0.1f}, {{0, 0, 0}, {0, 0, 5}}, 6, 0.2f); });
    engine::Time::set_scale(0);
    step(10);
    // Arrival is tested by distance and needs no movement. The next point is about 5 away and
    // cannot be reached while frozen, so ten frames advance the index just once.
    EXPECT_EQ(f->num, 1);
    EXPECT_EQ(at(*f), Vec3(0, 0, 0.1f));
}

TEST_F(WaypointsTest, OvershotPointIsReachedOnTheWayBack) {
    game::Waypoints1* f = nullptr;
    load([&](Scene& s) { f = &path<game::Waypoints1>(s, {0, 0, 0}, {{0, 0, 2.4f}, {5, 0, 2.4f}}, 10, 0.3f); });
    // After two steps the follower is at z = 2, still 0.4 from the point, and the third lands at
    // 3, which is 0.6 beyond it.
    step(3, 0.1f);  // 1 unit a frame: the third step jumps over the 0.3 radius
    expect_near(at(*f), {0, 0, 3});
    EXPECT_EQ(f->num, 0);

    step(1, 0.05f);  // turns back
    expect_near(f->game_object().transform().forward(), {0, 0, -1});
    expect_near(at(*f), {0, 0, 2.5f});
    // The half-unit step ends 0.1 from the point, yet the index waits, because arrival is tested
    // at the start of a frame, before the move.
    EXPECT_EQ(f->num, 0);

    step(1, 0.05f);  // begins within the radius: reached, no move
    EXPECT_EQ(f->num, 1);
    expect_near(at(*f), {0, 0, 2.5f});
}

TEST_F(WaypointsTest, VanishedPointIsSkipped) {
    game::Waypoints1* f = nullptr;
    load([&](Scene& s) { f = &path<game::Waypoints1>(s, {0, 0, 0}, {{0, 0, 5}}, 6, 0.2f); });
    GameObject::destroy(*f->waypoints[0]);
    step(1);  // the point lasts to the end of this frame
    // Taken after the frame in which the point still existed, since the follower may have moved
    // during it.
    const Vec3 stopped = at(*f);
    step(5);
    EXPECT_EQ(at(*f), stopped);
    EXPECT_EQ(log_count("waypoint 0 is missing"), 1);  // said once, not every frame
}

}  // namespace
}  // namespace motion_test
