/*
 * Walks an object along a list of points: frame looks up the current one, measures the distance
 * and either steps towards it or picks the next index. Ordered mode counts up and leaves the end
 * of the list to the derived class, random mode draws an index.
 */
#include "game/motion/waypoint_follower.h"

#include <glm/geometric.hpp>
#include <string>

#include "engine/core/world_limits.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/time/clock.h"

namespace game {

engine::GameObject* WaypointFollower::current_point() const {
    // Checked on every lookup because num and the list are set from outside; an empty list gives
    // null for any num.
    if (num < 0 || num >= static_cast<int>(waypoints.size())) return nullptr;
    return waypoints[num].get();
}

void WaypointFollower::frame() {
    engine::GameObject* point = current_point();
    if (!point) {
        // A broken path in the level: stand still rather than chase nothing.
        if (!warned_)
            engine::log::warning("'" + game_object().name + "': waypoint " + std::to_string(num) +
                                 " is missing; the follower stands still");
        // Never reset, so a follower logs this once and not every frame.
        warned_ = true;
        return;
    }
    const float d = glm::distance(transform().position(), point->transform().position());
    if (!go) return;
    if (d > minDist) {
        move();
        return;
    }
    // Reached: the new point is headed for from the next frame on.
    const int count = static_cast<int>(waypoints.size());
    // count is at least 1 here, since a current point was found. With 3 points in order, num goes
    // 0, 1, 2 and the hook runs at 2, because 2 + 1 equals count.
    if (rand)
        num = engine::random::range(0, count);
    else if (num + 1 != count)
        ++num;
    else
        last_point_reached();
}

void WaypointFollower::move() {
    engine::GameObject* point = current_point();
    // Needed although frame has checked already: move is also a registered operation and can be
    // called by itself.
    if (!point) return;
    engine::Transform& self = transform();
    self.look_at(point->transform().position());
    // forward has to be read after look_at, or the step would follow the old heading. Speed 10
    // over 0.02 seconds moves it 0.2.
    self.set_position(self.position() + self.forward() * speed * engine::Time::delta());
}

ENGINE_REFLECT(WaypointFollower, engine::Behaviour) {
    r.field("waypoints", &WaypointFollower::waypoints)
        .field("num", &WaypointFollower::num)
        .range(engine::NumberRange::from(0, engine::limits::kCount))
        .field("minDist", &WaypointFollower::minDist)
        .range(engine::NumberRange::up_to(engine::limits::kDistance))
        .field("speed", &WaypointFollower::speed)
        .range(engine::NumberRange::up_to(engine::limits::kSpeed))
        .field("rand", &WaypointFollower::rand)
        .field("go", &WaypointFollower::go)
        .field("atonce", &WaypointFollower::atonce)
        .operation("move", &WaypointFollower::move);
}

}  // namespace game
