#pragma once
// The few shapes and colours the scenery models are made of, shared by the roadside props and
// the places' landmarks.
#include <memory>

#include "engine/core/math.h"

namespace engine {

struct Mesh;
class MeshBuilder;

namespace parts {

inline Color shade(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// 0..1 from a variant and a salt, the same each run.
float hash01(unsigned v, unsigned salt);

// Placed at `p`, scaled by `s`.
Mat4 at(const Vec3& p, const Vec3& s = Vec3(1));
// Turned about y by `degrees` first.
Mat4 at_turned(const Vec3& p, float degrees, const Vec3& s = Vec3(1));

// Unit primitives, made once: a box of side 1 and a cylinder of radius 1 and height 1 (along y),
// both centred on the origin.
const Mesh& unit_box();
const Mesh& unit_cylinder();

// A box of `size` centred at `p`.
void box(MeshBuilder& b, const Vec3& p, const Vec3& size, const Color& c);
// A box of `size` centred at `p`, turned about y.
void box_turned(MeshBuilder& b, const Vec3& p, float degrees, const Vec3& size, const Color& c);
// A beam of square section `thick` from a to b.
void beam(MeshBuilder& b, const Vec3& a, const Vec3& c, float thick, const Color& colour);
// A cylinder standing on y = `y0`, `height` tall (a square post in the far detail).
void post(MeshBuilder& b, const Vec3& foot, float radius, float height, const Color& c);

// A triangle seen from both sides.
void panel(MeshBuilder& b, const Vec3& p0, const Vec3& p1, const Vec3& p2, const Color& c);

// A cone along y from its base at y = 0, with flat facets.
std::shared_ptr<Mesh> cone(float radius, float height, int segments);
// A tapered tube along y from radius r0 at y = 0 to r1 at `height`, flat-faceted, capped on top.
std::shared_ptr<Mesh> frustum(float r0, float r1, float height, int segments);

}  // namespace parts
}  // namespace engine
