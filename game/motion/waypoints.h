#pragma once
// Waypoints runs its path once and starts the driving phase at its last point;
// Waypoints1 loops its path for ever.
#include "game/motion/waypoint_follower.h"

namespace game {

class Waypoints : public WaypointFollower {
    ENGINE_CLASS(Waypoints)
private:
    void last_point_reached() override;
    // Ends the level's opening. Virtual so a test can stand in for the level controller.
    virtual void startfunc();
};

class Waypoints1 : public WaypointFollower {
    ENGINE_CLASS(Waypoints1)
private:
    void last_point_reached() override { num = 0; }
};

}  // namespace game
