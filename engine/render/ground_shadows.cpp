#include "engine/render/ground_shadows.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/mesh_cells.h"
#include "engine/render/sky.h"

namespace engine {

namespace {
// A prop's shadow reaches this share of its height from its foot, at most kMaxSweep: shorter
// than the low sun would throw it, so a street of blocks does not sink into the dark.
constexpr float kSweep = 0.6f, kMaxSweep = 12;
constexpr float kLift = 0.04f;  // above the ground it lies on, clear of its depth

// The points' convex hull, counter-clockwise seen from above (+y), by the monotone chain.
std::vector<Vec2> hull(std::vector<Vec2> p) {
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto turn = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<Vec2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && turn(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && turn(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    h.resize(k > 1 ? k - 1 : k);
    return h;
}

// A triangle facing up, whichever way round its corners come.
void add_up(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3 e1 = m.vertices[b].position - m.vertices[a].position, e2 = m.vertices[c].position - m.vertices[a].position;
    if (glm::cross(e1, e2).y >= 0) m.indices.insert(m.indices.end(), {a, b, c});
    else m.indices.insert(m.indices.end(), {a, c, b});
}

// A filled outline at height y, full at its inside and clear at `feather` beyond it.
void add_feathered(Mesh& m, const std::vector<Vec2>& outline, float y, float feather) {
    const size_t n = outline.size();
    if (n < 3) return;
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    Vec2 centre{0};
    for (Vec2 p : outline) centre += p / static_cast<float>(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p = outline[i];
        // Outward along the mean of the two edges' normals; the rim keeps about `feather` off
        // each edge.
        const Vec2 before = glm::normalize(p - outline[(i + n - 1) % n]), after = glm::normalize(outline[(i + 1) % n] - p);
        Vec2 out = Vec2(before.y, -before.x) + Vec2(after.y, -after.x);
        if (glm::dot(out, p - centre) < 0) out = -out;
        const float len = glm::length(out);
        out = len > 1e-4f ? out / len * std::min(feather * 2 / len, feather * 3) : glm::normalize(p - centre) * feather;
        m.vertices.push_back({{p.x, y, p.y}, {0, 1, 0}, {0, 0}, {1, 1, 1, 1}});
        m.vertices.push_back({{p.x + out.x, y, p.y + out.y}, {0, 1, 0}, {0, 0}, {1, 1, 1, 0}});
    }
    for (std::uint32_t i = 1; i + 1 < n; ++i) add_up(m, first, first + 2 * i, first + 2 * (i + 1));
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t in = first + 2 * i, rim = in + 1;
        const std::uint32_t in2 = first + 2 * static_cast<std::uint32_t>((i + 1) % n), rim2 = in2 + 1;
        add_up(m, in, rim, rim2);
        add_up(m, in, rim2, in2);
    }
}
}  // namespace

Footprint footprint_of(const Mesh& model, const Mat4& placement) {
    const Vec3 lo = model.bounds_min(), hi = model.bounds_max();
    Footprint f;
    const Vec3 corners[4] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}};
    f.base = 1e30f;
    for (int i = 0; i < 4; ++i) {
        const Vec3 p = Vec3(placement * Vec4(corners[i], 1));
        f.corners[i] = {p.x, p.z};
        f.base = std::min(f.base, p.y);
    }
    f.top = f.base + (hi.y - lo.y) * glm::length(Vec3(placement[1]));
    return f;
}

std::shared_ptr<Mesh> make_ground_shadows(std::string name, std::span<const Footprint> footprints, const Vec3& to_sun) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    const Vec2 flat(-to_sun.x, -to_sun.z);
    const Vec2 away = glm::length(flat) > 1e-4f ? glm::normalize(flat) : Vec2(0);
    for (const Footprint& f : footprints) {
        const Vec2 sweep = away * std::min((f.top - f.base) * kSweep, kMaxSweep);
        std::vector<Vec2> points;
        for (Vec2 c : f.corners) points.insert(points.end(), {c, c + sweep});
        // The rim softens with the prop's narrow side: a fence's stays a thin line.
        const float narrow = std::min(glm::distance(f.corners[0], f.corners[1]), glm::distance(f.corners[0], f.corners[3]));
        add_feathered(*m, hull(std::move(points)), f.base + kLift, std::clamp(0.2f * narrow, 0.3f, 2.f));
    }
    m->box_like = false;
    return m;
}

std::shared_ptr<Mesh> bake_ground_shadows(std::string name, std::span<const Footprint> footprints) {
    auto m = make_ground_shadows(std::move(name), footprints, sky_look().to_sun);
    m->cpu_copy_freeable = true;
    m->detail.assign(m->index_count() / 3, Detail::Near);
    split_into_cells(*m, kGroundCellSize);
    return m;
}

std::shared_ptr<Mesh> make_shadow_blob(std::string name) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    // A rounded square (|x|^4 + |z|^4 = r^4), which fits a truck's or a dog's footprint better than
    // a circle; its inner ring at 0.55 the outline, full dark out to there, clear at the rim.
    constexpr int kSegments = 28;
    std::vector<Vec2> outline;
    for (int i = 0; i < kSegments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kSegments;
        const float c = std::cos(a), s = std::sin(a);
        outline.push_back(0.62f * Vec2(std::copysign(std::sqrt(std::abs(c)), c), std::copysign(std::sqrt(std::abs(s)), s)));
    }
    add_feathered(*m, outline, 0, 0.38f);
    return m;
}

}  // namespace engine
