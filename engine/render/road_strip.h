#pragma once
// Gives its object's renderer a road mesh built from a centre line when the object first
// shows, so a scene file lists points instead of vertices.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class RoadStrip : public Behaviour {
    ENGINE_CLASS(RoadStrip)
public:
    std::vector<Vec2> points;  // the centre line (x, z), in driving order
    float width = 12;
    float depth = 1;
    bool kerbs = true;
    bool markings = true;

    void scene_loaded() override;
};

}  // namespace engine
