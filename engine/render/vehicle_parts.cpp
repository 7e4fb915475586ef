/*
 * Builds vehicle meshes by merging primitives. The helpers block, profile and lamps place their
 * parts through Parts::add, which picks body or trim by the address of the tint, so a copy of
 * kBody would land in the trim. Parts::build then finishes both meshes and makes the wheel beside
 * them, and make_vehicles runs one maker after another, keeping the list's order.
 */
#include "engine/render/vehicle_parts.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::vehicle_parts {

// The rotation applies first, about the part's own origin, and the move second, so `offset` is
// where that origin ends up whatever the angle.
Mat4 at(const Vec3& offset, float degrees, const Vec3& axis) {
    return glm::rotate(glm::translate(Mat4(1), offset), glm::radians(degrees), axis);
}

namespace {
std::shared_ptr<Mesh> wheel(const std::string& name, const WheelLook& look) {
    MeshBuilder b(name);
    // A quarter turn about z lays the y axis along x, the axle's direction.
    const Mat4 axle = at({0, 0, 0}, 90, {0, 0, 1});
    b.add(*Mesh::cylinder("", 1, 1, 18), axle, kTyre);
    // Widths grow from tyre 1 to rim 1.06, spokes 1.1 and hub 1.14, so each layer stands a little
    // proud of the last and their faces never share a plane.
    b.add(*Mesh::cylinder("", look.rim_size, 1.06f, 18), axle, look.rim);
    b.add(*Mesh::cylinder("", 0.2f, 1.14f, 8), axle, kTrim);  // hub
    const Color spoke{look.rim.r * 0.45f, look.rim.g * 0.45f, look.rim.b * 0.45f, 1};
    // A bar crosses the whole rim, so half a turn holds them all: 3 bars lie at 0, 60 and 120
    // degrees and show six spokes. With 0 the loop, and its division, never runs.
    for (int k = 0; k < look.spokes; ++k)
        b.add(*Mesh::box("", {1.1f, 0.13f, look.rim_size * 1.9f}), at({0, 0, 0}, 180.f * k / look.spokes, {1, 0, 0}),
              spoke);
    return b.build();
}

// One flat-shaded triangle, turned so its front faces along `outward`.
void facet(Mesh& m, Vec3 a, Vec3 b, Vec3 c, const Vec3& outward) {
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(b, c);
    const Vec3 n = glm::normalize(outward);
    // Every triangle gets its own three vertices, since a shared one could not carry a different
    // flat normal for each face.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const Vec3& p : {a, b, c}) m.vertices.push_back({p, n, {p.z, p.y}, {}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}
}  // namespace

VehicleModel Parts::build(const WheelLook& look) {
    return {body_.build(), trim_.build(), wheel(name_ + "_wheel", look)};
}

std::shared_ptr<Mesh> extruded(const std::vector<Vec2>& outline, float width) {
    auto m = std::make_shared<Mesh>();
    const size_t n = outline.size();
    if (n < 3) return m;
    const float h = width / 2;
    Vec2 mid(0);
    for (const Vec2& p : outline) mid += p / float(n);
    // The outline's x becomes z and its y stays y; the index wraps, so the last point joins the
    // first.
    auto point = [&](size_t i, float x) { return Vec3(x, outline[i % n].y, outline[i % n].x); };
    for (size_t i = 0; i < n; ++i) {
        // The two caps as fans, then the band of the edge from point i to the next.
        if (i > 0 && i + 1 < n) {
            // Fans from point 0 cover the cap only if the outline is convex; four points give two
            // triangles, at i = 1 and 2.
            facet(*m, point(0, h), point(i, h), point(i + 1, h), {1, 0, 0});
            facet(*m, point(0, -h), point(i, -h), point(i + 1, -h), {-1, 0, 0});
        }
        const Vec2 edge = outline[(i + 1) % n] - outline[i];
        Vec3 out(0, -edge.x, edge.y);  // square to the edge in the outline's plane
        // From the mean of the corners, inside a convex outline, to the middle of this edge: `out`
        // must point the same way. For the square (0,0) to (2,2), the bottom edge gives out.y = -2
        // and half.y = -1, a positive product, so it stays pointing down.
        const Vec2 half = (outline[(i + 1) % n] + outline[i]) * 0.5f - mid;
        if (out.z * half.x + out.y * half.y < 0) out = -out;
        // Two equal points in a row leave no direction to normalize, so their band is skipped.
        if (glm::length(edge) <= 0) continue;
        facet(*m, point(i, -h), point(i, h), point(i + 1, h), out);
        facet(*m, point(i, -h), point(i + 1, h), point(i + 1, -h), out);
    }
    return m;
}

void block(Parts& b, const Vec3& size, const Vec3& centre, const Color& tint) {
    b.add(*Mesh::box("", size), at(centre), tint);
}

void profile(Parts& b, const std::vector<Vec2>& outline, float width, const Color& tint, float x) {
    b.add(*extruded(outline, width), at({x, 0, 0}), tint);
}

void lamps(Parts& b, float y, float z_front, float z_back, float apart) {
    for (float x : {-apart / 2, apart / 2}) {
        block(b, {0.35f, 0.2f, 0.05f}, {x, y, z_front}, kLamp);
        block(b, {0.3f, 0.15f, 0.05f}, {x, y, -z_back}, kTail);
    }
}

}  // namespace engine::vehicle_parts

namespace engine {

std::vector<VehicleModel> make_vehicles(const std::vector<VehicleMaker>& makers) {
    std::vector<VehicleModel> out;
    for (const VehicleMaker& m : makers) out.push_back(m.make(m.name));
    return out;
}

}  // namespace engine
