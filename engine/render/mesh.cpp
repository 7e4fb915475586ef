/*
 * Builds triangle meshes from code and merges, thins and measures them. The primitives append
 * corners and indices to a fresh mesh, mostly through add_quad and add_triangle, whose winding
 * decides both the normal and which side is outside. MeshBuilder::add copies finished parts into
 * one mesh and keeps the per-triangle detail marks in step with the indices. Bounds are cached in
 * the mesh, and free_cpu_copy relies on that cache to keep them once the vertices are gone.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

std::shared_ptr<Mesh> named(std::string name) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    return m;
}

// A flat quad from four corners given counter-clockwise seen from outside.
void add_quad(Mesh& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    // The normal comes from a, b and d alone, so c must lie in their plane. The four vertices are
    // the quad's own, which keeps the edges between neighbouring faces hard.
    const Vec3 n = glm::normalize(glm::cross(b - a, d - a));
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, {0, 0}, {}});
    m.vertices.push_back({b, n, {1, 0}, {}});
    m.vertices.push_back({c, n, {1, 1}, {}});
    m.vertices.push_back({d, n, {0, 1}, {}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

// Corners in one line give a zero cross product, which has no direction to normalize, so the
// triangle needs some area.
void add_triangle(Mesh& m, const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, {0, 0}, {}});
    m.vertices.push_back({b, n, {1, 0}, {}});
    m.vertices.push_back({c, n, {0.5f, 1}, {}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// Builds new lists beside the old ones, so `keep` sees the original vertices throughout. Vertices
// are renumbered in order of first use: if triangle 0, 1, 2 goes and 2, 3, 4 stays, the latter
// becomes 0, 1, 2. `parts` is not updated, so this has to run before the mesh is split into cells.
void keep_triangles(Mesh& m, const std::function<bool(const Vertex&, const Vertex&, const Vertex&)>& keep) {
    constexpr auto kUnused = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> renumbered(m.vertices.size(), kUnused);
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Detail> detail;  // kept in step with the triangles
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const std::uint32_t* corner = &m.indices[t];
        if (!keep(m.vertices[corner[0]], m.vertices[corner[1]], m.vertices[corner[2]])) continue;
        if (t / 3 < m.detail.size()) detail.push_back(m.detail[t / 3]);
        for (int k = 0; k < 3; ++k) {
            std::uint32_t& to = renumbered[corner[k]];
            if (to == kUnused) {
                to = static_cast<std::uint32_t>(vertices.size());
                vertices.push_back(m.vertices[corner[k]]);
            }
            indices.push_back(to);
        }
    }
    m.vertices = std::move(vertices);
    m.indices = std::move(indices);
    if (!m.detail.empty()) m.detail = std::move(detail);
}

Sphere Sphere::placed(const Mat4& placement) const {
    // The length of each of the first three columns is the scale along that axis, whatever the
    // rotation: scales 1, 2 and 3 turn a radius of 1 into 3.
    const float scale = std::max({glm::length(Vec3(placement[0])), glm::length(Vec3(placement[1])),
                                  glm::length(Vec3(placement[2]))});
    return {Vec3(placement * Vec4(centre, 1)), radius * scale};
}

const Mesh::Box& Mesh::bounds() const {
    // A freed mesh has no vertices left to measure, so its stored box is final. Otherwise the
    // list's address and size tell whether it changed; a vertex moved in place alters neither, so
    // positions should be settled before the first call.
    if (cpu_copy_freed() || (bounds_of_ == vertices.data() && bounds_count_ == vertices.size())) return bounds_;
    Box b;
    // An empty mesh gets a zero box at the origin rather than the inside-out one that growing
    // starts from.
    if (!vertices.empty()) {
        b = Box::around_nothing();
        for (const Vertex& v : vertices) b.grow(v.position);
    }
    bounds_ = b;
    bounds_of_ = vertices.data();
    bounds_count_ = vertices.size();
    return bounds_;
}

void Mesh::free_cpu_copy() {
    // A freed count above zero is what marks a mesh as freed, so an empty mesh is left alone, and
    // a second call cannot overwrite the counts with zeros.
    if (vertices.empty() || cpu_copy_freed()) return;
    // Has to come before the count is set, because from then on bounds() only returns what is
    // stored.
    bounds();  // measured while there is something to measure
    freed_vertex_count_ = vertices.size();
    freed_index_count_ = indices.size();
    // Swapping with an empty vector releases the memory; clear() would keep the capacity.
    std::vector<Vertex>().swap(vertices);
    std::vector<std::uint32_t>().swap(indices);
}

std::shared_ptr<Mesh> Mesh::box(std::string name, const Vec3& size) {
    auto m = named(std::move(name));
    const Vec3 h = size * 0.5f;
    // Corners 0 to 3 go round the back face and 4 to 7 round the front in the same order, so
    // corner i + 4 lies straight in front of corner i.
    const Vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                       {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    add_quad(*m, p[1], p[0], p[3], p[2]);  // back (-z)
    add_quad(*m, p[4], p[5], p[6], p[7]);  // front (+z)
    add_quad(*m, p[0], p[4], p[7], p[3]);  // left (-x)
    add_quad(*m, p[5], p[1], p[2], p[6]);  // right (+x)
    add_quad(*m, p[3], p[7], p[6], p[2]);  // top
    add_quad(*m, p[0], p[1], p[5], p[4]);  // bottom
    return m;
}

std::shared_ptr<Mesh> Mesh::cylinder(std::string name, float radius, float height, int segments) {
    auto m = named(std::move(name));
    segments = std::max(3, segments);
    const float hy = height * 0.5f;
    auto rim = [&](int i) {
        // The wrap makes the last slice end on exactly the first rim point, leaving no crack. Its
        // u still runs on to 1, since each slice has its own vertices.
        const float a = 2 * kPi * static_cast<float>(i % segments) / segments;
        return Vec2(std::sin(a), std::cos(a));  // counter-clockwise seen from above
    };
    for (int i = 0; i < segments; ++i) {
        const Vec2 r0 = rim(i), r1 = rim(i + 1);
        // Side: smooth normals along the rim.
        const auto base = static_cast<std::uint32_t>(m->vertices.size());
        const float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
        m->vertices.push_back({{r0.x * radius, -hy, r0.y * radius}, {r0.x, 0, r0.y}, {u0, 0}, {}});
        m->vertices.push_back({{r1.x * radius, -hy, r1.y * radius}, {r1.x, 0, r1.y}, {u1, 0}, {}});
        m->vertices.push_back({{r1.x * radius, hy, r1.y * radius}, {r1.x, 0, r1.y}, {u1, 1}, {}});
        m->vertices.push_back({{r0.x * radius, hy, r0.y * radius}, {r0.x, 0, r0.y}, {u0, 1}, {}});
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        // Caps.
        add_triangle(*m, {0, hy, 0}, {r0.x * radius, hy, r0.y * radius}, {r1.x * radius, hy, r1.y * radius});
        // The rim points swap places against the top cap, so that this one faces down.
        add_triangle(*m, {0, -hy, 0}, {r1.x * radius, -hy, r1.y * radius}, {r0.x * radius, -hy, r0.y * radius});
    }
    return m;
}

std::shared_ptr<Mesh> Mesh::sphere(std::string name, float radius, int rings, int segments) {
    auto m = named(std::move(name));
    rings = std::max(2, rings);
    segments = std::max(3, segments);
    for (int r = 0; r <= rings; ++r) {
        const float polar = kPi * static_cast<float>(r) / rings;
        // One column more than there are segments: the last lies on the first but carries u = 1,
        // so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float az = 2 * kPi * static_cast<float>(s) / segments;
            const Vec3 n(std::sin(polar) * std::sin(az), std::cos(polar), std::sin(polar) * std::cos(az));
            m->vertices.push_back({n * radius, n, {static_cast<float>(s) / segments, 1 - static_cast<float>(r) / rings}, {}});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = r * row + s, b = a + row;
            // Each cell is two triangles, except at the poles, where a whole row sits on one point
            // and one of the two would have no area. The default 8 rings by 16 segments give 153
            // vertices and 224 triangles.
            if (r > 0) m->indices.insert(m->indices.end(), {a, b, a + 1});
            if (r < rings - 1) m->indices.insert(m->indices.end(), {a + 1, b, b + 1});
        }
    }
    return m;
}

std::shared_ptr<Mesh> Mesh::plane(std::string name, float width, float depth) {
    auto m = named(std::move(name));
    const float hx = width * 0.5f, hz = depth * 0.5f;
    add_quad(*m, {-hx, 0, -hz}, {-hx, 0, hz}, {hx, 0, hz}, {hx, 0, -hz});
    return m;
}

std::shared_ptr<Mesh> Mesh::grid(std::string name, float width, float depth, int cells) {
    auto m = named(std::move(name));
    cells = std::max(1, cells);
    const float cw = width / cells, cd = depth / cells;
    const float x0 = -width * 0.5f, z0 = -depth * 0.5f;
    // Corners are shared by the cells round them: a software renderer lights each vertex once,
    // not four times. The texture repeats once a cell, as on a plane.
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j)
            m->vertices.push_back({{x0 + cw * i, 0, z0 + cd * j}, {0, 1, 0}, {static_cast<float>(j), static_cast<float>(i)}, {}});
    for (std::uint32_t i = 0; i < row - 1; ++i) {
        for (std::uint32_t j = 0; j < row - 1; ++j) {
            // a to b steps along z and a to d along x, the same winding as plane(), so the top
            // faces up. With 2 cells a row is 3 vertices, and the first quad is 0, 1, 4, 3.
            const std::uint32_t a = i * row + j, b = a + 1, c = b + row, d = a + row;
            m->indices.insert(m->indices.end(), {a, b, c, a, c, d});
        }
    }
    return m;
}

std::shared_ptr<Mesh> Mesh::ramp(std::string name, float width, float height, float length) {
    auto m = named(std::move(name));
    const float hx = width * 0.5f, hz = length * 0.5f;
    const Vec3 bl{-hx, 0, -hz}, br{hx, 0, -hz}, fl{-hx, 0, hz}, fr{hx, 0, hz};
    const Vec3 tl{-hx, height, hz}, tr{hx, height, hz};
    add_quad(*m, bl, br, fr, fl);   // bottom
    add_quad(*m, fl, fr, tr, tl);   // front face
    add_quad(*m, bl, tl, tr, br);   // slope
    add_triangle(*m, bl, fl, tl);   // left side
    add_triangle(*m, br, tr, fr);   // right side
    return m;
}

MeshBuilder& MeshBuilder::add(const Mesh& part, const Mat4& placement, const Color& tint) {
    // Normals need the inverse transpose to stay square to a stretched surface: doubling x turns
    // (1, 1, 0) towards (0.5, 1, 0), not (2, 1, 0). The placement must therefore be invertible,
    // with no axis scaled to zero.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(placement)));
    const auto base = static_cast<std::uint32_t>(mesh_->vertices.size());
    for (Vertex v : part.vertices) {
        v.position = Vec3(placement * Vec4(v.position, 1));
        v.normal = glm::normalize(normals * v.normal);
        v.color = {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a};
        mesh_->vertices.push_back(v);
    }
    // Counted before the part's indices go in, as the marks below are filled up to here first.
    const size_t triangles_before = mesh_->indices.size() / 3;
    for (std::uint32_t i : part.indices) mesh_->indices.push_back(base + i);
    const size_t added = part.indices.size() / 3;
    // An empty list means Both throughout, so it is started only when a piece needs another mark,
    // and the earlier triangles are then filled in as Both. After 10 unmarked triangles, 4 Near
    // ones give 10 Both and 4 Near. A builder setting other than Both overrides the part's own
    // marks.
    if (detail_ == Detail::Both && part.detail.empty()) {
        if (!mesh_->detail.empty()) mesh_->detail.resize(triangles_before + added, Detail::Both);
    } else {
        mesh_->detail.resize(triangles_before, Detail::Both);
        for (size_t t = 0; t < added; ++t)
            mesh_->detail.push_back(detail_ != Detail::Both ? detail_ : t < part.detail.size() ? part.detail[t] : Detail::Both);
    }
    return *this;
}

MeshBuilder& MeshBuilder::add(const Mesh& part, const Vec3& offset, const Color& tint) {
    return add(part, glm::translate(Mat4(1), offset), tint);
}

}  // namespace engine
