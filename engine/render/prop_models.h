#pragma once
// Scenery models made from a few primitives, each in a handful of colours, standing on y = 0:
// "tree" (round crown), "pine", "rock", "lamp", "block" (a building with rows of windows,
// sized by its scale), "car", and for the police yard and the bridges "patrol_car", "cone",
// "station" (sized like a block), "fence" and "railing" (along z, size.z long) and "gate"
// (across x, size.x wide), and the places' landmarks (place_models.h). `variant` shifts sizes
// and shades, so rows of them differ.
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

struct Mesh;

// Null for an unknown kind.
std::shared_ptr<Mesh> make_prop(const std::string& kind, const Vec3& size, unsigned variant);

}  // namespace engine
