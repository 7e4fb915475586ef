/*
 * Places simple shapes in a MeshBuilder, which joins them into one coloured prop. Boxes, beams and
 * posts are stretched from shared unit meshes by a matrix, so their size lives in the placement;
 * cones and frustums are built anew to the asked size and returned for the caller to place. Shapes
 * are centred on their position, except posts, cones and frustums, which stand on their foot.
 */
#include "engine/render/prop_parts.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh.h"

namespace engine::parts {

namespace {
constexpr float kTau = 6.2831853f;
}  // namespace

// The same v and salt give the same number, so a prop keeps its look between builds. The low 16
// bits over 65535 reach 1 itself: scale by just under a count for an index, as 3.99 gives 0 to 3.
float hash01(unsigned v, unsigned salt) {
    unsigned h = v * 2654435761u ^ salt * 40503u;
    h = (h ^ (h >> 15)) * 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffff) / 65535.f;
}

// Scales first, then moves, so p isn't stretched by s.
Mat4 at(const Vec3& p, const Vec3& s) { return glm::scale(glm::translate(Mat4(1), p), s); }

Mat4 at_turned(const Vec3& p, float degrees, const Vec3& s) {
    return glm::scale(glm::rotate(glm::translate(Mat4(1), p), glm::radians(degrees), Vec3(0, 1, 0)), s);
}

// Built on first use, then shared by later callers.
const Mesh& unit_box() {
    static const std::shared_ptr<Mesh> m = Mesh::box("", Vec3(1));
    return *m;
}

const Mesh& unit_cylinder() {
    static const std::shared_ptr<Mesh> m = Mesh::cylinder("", 1, 1, 10);
    return *m;
}

void box(MeshBuilder& b, const Vec3& p, const Vec3& size, const Color& c) { b.add(unit_box(), at(p, size), c); }

void box_turned(MeshBuilder& b, const Vec3& p, float degrees, const Vec3& size, const Color& c) {
    b.add(unit_box(), at_turned(p, degrees, size), c);
}

void beam(MeshBuilder& b, const Vec3& a, const Vec3& c, float thick, const Color& colour) {
    const Vec3 d = c - a;
    const float length = glm::length(d);
    // Too short to have a direction; dividing by its length would fail.
    if (length < 1e-4f) return;
    const Vec3 z = d / length;
    Vec3 x = glm::cross(kWorldUp, z);
    // An upright beam runs along the up axis, where the cross product vanishes, so x is picked by
    // hand.
    x = glm::length(x) < 1e-4f ? Vec3(1, 0, 0) : glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    Mat4 m(1);
    m[0] = Vec4(x * thick, 0);
    m[1] = Vec4(y * thick, 0);
    m[2] = Vec4(z * length, 0);
    // The unit box reaches half its length either way from the midpoint, so its ends land on a and
    // c.
    m[3] = Vec4((a + c) * 0.5f, 1);
    b.add(unit_box(), m, colour);
}

void post(MeshBuilder& b, const Vec3& foot, float radius, float height, const Color& c) {
    const Mat4 placement = at(foot + Vec3(0, height / 2, 0), {radius, height, radius});
    // From afar a square post of its size, a third of the triangles, looks the same.
    if (b.detail() != Detail::Far) {
        const DetailScope near(b, b.detail() == Detail::Both ? Detail::Near : b.detail());
        b.add(unit_cylinder(), placement, c);
    }
    // Under Detail::Both both shapes are added, one for each distance; otherwise just the one that
    // fits. The near scope must have closed before this test reads the detail.
    if (b.detail() != Detail::Near) {
        const DetailScope far(b, Detail::Far);
        // A side of 1.8 radii gives 3.24 r² of section, close to the circle's 3.14 r².
        b.add(unit_box(), at(foot + Vec3(0, height / 2, 0), {radius * 1.8f, height, radius * 1.8f}), c);
    }
}

void panel(MeshBuilder& b, const Vec3& p0, const Vec3& p1, const Vec3& p2, const Color& c) {
    Mesh m;
    add_triangle(m, p0, p1, p2);
    // The reversed order faces the other way, so the panel shows from both sides.
    add_triangle(m, p0, p2, p1);
    b.add(m, Mat4(1), c);
}

// The base is left open.
std::shared_ptr<Mesh> cone(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    const float step = kTau / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const Vec3 a(std::sin(step * i) * radius, 0, std::cos(step * i) * radius);
        const Vec3 b(std::sin(step * (i + 1)) * radius, 0, std::cos(step * (i + 1)) * radius);
        add_triangle(*m, a, b, Vec3(0, height, 0));
    }
    return m;
}

std::shared_ptr<Mesh> frustum(float r0, float r1, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    const float step = kTau / static_cast<float>(segments);
    const Vec3 top(0, height, 0);
    for (int i = 0; i < segments; ++i) {
        const float s0 = std::sin(step * i), c0 = std::cos(step * i);
        const float s1 = std::sin(step * (i + 1)), c1 = std::cos(step * (i + 1));
        const Vec3 a(s0 * r0, 0, c0 * r0), b(s1 * r0, 0, c1 * r0);
        const Vec3 c(s1 * r1, height, c1 * r1), d(s0 * r1, height, c0 * r1);
        add_triangle(*m, a, b, c);
        add_triangle(*m, a, c, d);
        // Closes the top; at r1 = 0 the sides already meet in a point. The underside stays open.
        if (r1 > 0) add_triangle(*m, d, c, top);
    }
    return m;
}

}  // namespace engine::parts
