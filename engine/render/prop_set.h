#pragma once
// A level's scenery merged into one mesh on its object's renderer when it first shows: one
// draw call for every tree, rock, lamp and building of it. Entry i of each list describes one
// prop; sizes only matter to buildings. The props' soft ground shadows are baked at the same
// time into the mesh of `shadows`, a renderer of their own (they are blended, the props not).
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class Renderer;

class PropSet : public Behaviour {
    ENGINE_CLASS(PropSet)
public:
    std::vector<std::string> kinds;
    std::vector<Vec3> positions;
    std::vector<float> yaws;   // degrees
    std::vector<Vec3> sizes;   // missing entries: 1 x 1 x 1
    Ref<Renderer> shadows;     // none: no shadows

    void scene_loaded() override;
};

}  // namespace engine
