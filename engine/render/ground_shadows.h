#pragma once
// Soft shadows on the ground, made as meshes: blended over the ground in a dark colour that
// fades to nothing at a feathered rim (vertex alpha), so a shadow has no hard edge. Scenery
// bakes its own when it is merged (a prop's footprint swept away from the sun by a share of
// its height); bodies that move get a blob laid under them each frame.
#include <memory>
#include <span>
#include <string>

#include "engine/core/math.h"

namespace engine {

struct Mesh;

// What a prop's shadow is made from: its footprint's corners on the ground (x, z), the height
// of its base and its top.
struct Footprint {
    Vec2 corners[4];
    float base = 0, top = 0;
};

// The footprint of `model`'s bounding box as `placement` stands it.
Footprint footprint_of(const Mesh& model, const Mat4& placement);

// One mesh of every footprint's shadow, a little above its base. `to_sun` points at the sun.
std::shared_ptr<Mesh> make_ground_shadows(std::string name, std::span<const Footprint> footprints, const Vec3& to_sun);

// The same under the day's sun, split into the ground's cells and drawn near only: from afar
// they are a smudge a pixel high. Scenery bakes its shadows with this when it is merged.
std::shared_ptr<Mesh> bake_ground_shadows(std::string name, std::span<const Footprint> footprints);

// A blob of radius about 1 round the origin on y = 0, dark in the middle and clear at its rim: what a
// body's contact shadow is drawn with, scaled to its footprint.
std::shared_ptr<Mesh> make_shadow_blob(std::string name);

// How dark a shadow's middle is.
inline constexpr float kShadowAlpha = 0.42f;

}  // namespace engine
