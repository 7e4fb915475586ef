#pragma once
// A level's scenery merged into one mesh on its object's renderer when it first shows: one
// draw call for every tree, rock, lamp and building of it. Entry i of each list describes one
// prop; sizes only matter to buildings.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class PropSet : public Behaviour {
    ENGINE_CLASS(PropSet)
public:
    std::vector<std::string> kinds;
    std::vector<Vec3> positions;
    std::vector<float> yaws;   // degrees
    std::vector<Vec3> sizes;   // missing entries: 1 x 1 x 1

    void scene_loaded() override;
};

}  // namespace engine
