#include "engine/render/sky.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr int kDomeSegments = 24;
// Elevations in degrees. The dome ends a little under the horizon: below that the ground and
// the water always fill the view, and the backdrop (the horizon's colour) any gap, so a
// software renderer does not rasterise half a screen of sky hidden behind the ground.
constexpr float kRings[] = {-5, 0, 4, 10, 20, 35, 55, 75, 90};

Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Vec3 direction(float azimuth, float elevation) {
    return {std::cos(elevation) * std::sin(azimuth), std::sin(elevation), std::cos(elevation) * std::cos(azimuth)};
}

void push(Mesh& m, const Vec3& p, const Color& c) { m.vertices.push_back({p, {0, 1, 0}, {0, 0}, c}); }

// A flat fan facing the centre, round the direction `centre`, `rx` by `ry` radians wide.
void add_patch(Mesh& m, const Vec3& centre, float rx, float ry, const Color& inner, const Color& outer,
               float radius = 0.98f) {
    const Vec3 side = glm::normalize(glm::cross(kWorldUp, centre));
    const Vec3 up = glm::cross(centre, side);
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    push(m, centre * radius, inner);
    constexpr int kSegments = 18;
    for (int i = 0; i < kSegments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kSegments;
        push(m, glm::normalize(centre + side * (std::cos(a) * rx) + up * (std::sin(a) * ry)) * radius, outer);
    }
    for (int i = 0; i < kSegments; ++i) {
        const auto a = base + 1 + static_cast<std::uint32_t>(i);
        const auto b = base + 1 + static_cast<std::uint32_t>((i + 1) % kSegments);
        m.indices.insert(m.indices.end(), {base, b, a});
    }
}
}  // namespace

const SkyLook& sky_look() {
    static const SkyLook look = [] {
        SkyLook s;
        s.to_sun = glm::normalize(s.to_sun);
        return s;
    }();
    return look;
}

float haze_end_for(const SkyLook& sky, float far_plane) { return std::min(sky.haze_end, far_plane * 0.9f); }

std::shared_ptr<Mesh> make_sky_mesh(const SkyLook& sky) {
    auto m = std::make_shared<Mesh>();
    m->name = "sky";
    constexpr int kSegments = kDomeSegments;
    const float* rings = kRings;
    const int ring_count = static_cast<int>(std::size(kRings));
    for (int r = 0; r < ring_count; ++r) {
        const float e = rings[r] * kPi / 180;
        for (int s = 0; s < kSegments; ++s) {
            const Vec3 d = direction(2 * kPi * static_cast<float>(s) / kSegments, e);
            const float up = std::clamp(d.y, 0.f, 1.f);
            Color c = mix(sky.horizon, sky.zenith, std::pow(up, 0.55f));
            // A warm glow round the sun.
            const float glow = std::pow(std::max(glm::dot(d, sky.to_sun), 0.f), 6.f);
            c = mix(c, sky.sun, glow * 0.45f);
            push(*m, d, c);
        }
    }
    for (int r = 0; r + 1 < ring_count; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            const auto a = static_cast<std::uint32_t>(r * kSegments + s);
            const auto b = static_cast<std::uint32_t>(r * kSegments + (s + 1) % kSegments);
            const auto c = a + kSegments, d = b + kSegments;
            // Seen from inside.
            m->indices.insert(m->indices.end(), {a, c, b, b, c, d});
        }
    }
    // The sun and a halo round it, then the clouds: drawn in this order, over the dome.
    add_patch(*m, sky.to_sun, 0.09f, 0.09f, {1, 0.97f, 0.85f, 0.35f}, {1, 0.95f, 0.8f, 0});
    add_patch(*m, sky.to_sun, 0.035f, 0.035f, {1, 1, 0.95f, 1}, {1, 0.98f, 0.9f, 1}, 0.97f);
    const struct {
        float azimuth, elevation, width, height;
    } clouds[] = {{20, 14, 0.28f, 0.05f}, {75, 22, 0.2f, 0.04f},  {140, 11, 0.34f, 0.05f},
                  {200, 18, 0.24f, 0.045f}, {260, 9, 0.3f, 0.04f}, {320, 16, 0.22f, 0.05f}};
    for (const auto& c : clouds) {
        const Vec3 d = direction(c.azimuth * kPi / 180, c.elevation * kPi / 180);
        add_patch(*m, d, c.width, c.height, {1, 1, 1, 0.9f}, {0.97f, 0.98f, 1, 0.0f}, 0.96f);
        add_patch(*m, glm::normalize(d + Vec3(0.06f, 0.03f, 0)), c.width * 0.5f, c.height * 0.9f,
                  {1, 1, 1, 0.85f}, {1, 1, 1, 0}, 0.955f);
    }
    return m;
}

size_t sky_dome_index_count() { return (std::size(kRings) - 1) * kDomeSegments * 6; }

}  // namespace engine
