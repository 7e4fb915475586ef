#pragma once
// The landmarks and fittings that make each level a place of its own, standing on y = 0 unless
// noted, their fronts towards -z:
//   yard and city   "garage" (a row of bays, sized), "signal", "crossing" (zebra stripes across
//                   x, size.x wide), "mast"
//   lake and harbour "lighthouse", "sailboat", "buoy", "crane", "container", "ship" (along z,
//                   size.z long), "pier" and "quay" (their tops at y = 0, sized)
//   canyon and pass "sandstone" and "granite" (layered rock, sized), "arch" (size.x span,
//                   size.y high), "boulder", "peak" (size.x radius, size.y high), "snow_pine",
//                   "tunnel" (a portal of size.x by size.y in a rock face)
//   roadworks       "barrier" (along z, size.z long), "digger", "pillar" (size.y high), "deck"
//                   (its underside at y = 0, sized), "hut", "pile" (size.x radius, size.y high)
//   reservoir       "dam" (size.x wide, size.y high, its spillway in the middle), "hill"
//   industrial      "shed" (sized), "chimney" (size.y high), "tank" (size.x radius, size.y
//                   high), "lorry", "pipes" (along z, size.z long), "slab" (a loading yard,
//                   sized)
//   finale          "bridge_tower" (legs size.x apart, size.y high, stays along z), "caisson"
//                   (sized)
// A size of 1 x 1 x 1 (none given) takes the kind's usual size.
#include <string>

#include "engine/core/math.h"

namespace engine {

class MeshBuilder;

// False for a kind that is none of these.
bool build_place_prop(MeshBuilder& b, const std::string& kind, const Vec3& size, unsigned variant);

}  // namespace engine
