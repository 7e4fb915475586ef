#pragma once
// A road as one continuous strip along its centre line: asphalt, side walls down to its
// foundation, white edge lines, a dashed centre line and kerbs of alternating colours. Joints
// are mitred, so curves show no seams.
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Mesh;

struct RoadLook {
    float width = 12;
    float depth = 1;  // of the side walls, down from the top
    bool kerbs = true;
    bool markings = true;
};

// `centre`: points of the centre line on the ground (x, z), in driving order; the road's top
// is y = 0. Fewer than two distinct points make an empty mesh.
std::shared_ptr<Mesh> make_road_mesh(const std::vector<Vec2>& centre, const RoadLook& look);

}  // namespace engine
