#pragma once
// Moves its object from point to point of a list at a constant speed, always facing the point
// it heads for. Kinematic: position and rotation are set directly.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace game {

class WaypointFollower : public engine::Behaviour {
    ENGINE_CLASS(WaypointFollower)
public:
    std::vector<engine::Ref<engine::GameObject>> waypoints;
    int num = 0;
    float minDist = 0;
    float speed = 0;
    bool rand = false;
    bool go = true;
    bool atonce = true;  // only Waypoints reads it

    void frame() override;
    // One step towards the current point.
    void move();

private:
    // What happens on reaching the last point in order.
    virtual void last_point_reached() = 0;
    engine::GameObject* current_point() const;

    bool warned_ = false;
};

}  // namespace game
