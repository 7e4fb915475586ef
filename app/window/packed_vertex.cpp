#include "app/window/packed_vertex.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
// Ten bits, two's complement: -511 to 511 stand for -1 to 1.
std::uint32_t snorm10(float v) {
    const auto i = static_cast<std::int32_t>(std::lround(std::clamp(v, -1.f, 1.f) * 511.f));
    return static_cast<std::uint32_t>(i) & 0x3FFu;
}

// Vertex colours are tints within 0 to 1 (the material's colour brightens, not they), so a
// byte a channel holds them to the framebuffer's own step.
std::uint8_t unorm8(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

std::uint32_t pack_normal(const engine::Vec3& n) { return snorm10(n.x) | snorm10(n.y) << 10 | snorm10(n.z) << 20; }

std::vector<PackedVertex> pack_vertices(const std::vector<engine::Vertex>& vertices) {
    std::vector<PackedVertex> out(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const engine::Vertex& v = vertices[i];
        PackedVertex& p = out[i];
        p.position = v.position;
        p.normal = pack_normal(v.normal);
        p.uv = v.uv;
        p.color[0] = unorm8(v.color.r);
        p.color[1] = unorm8(v.color.g);
        p.color[2] = unorm8(v.color.b);
        p.color[3] = unorm8(v.color.a);
    }
    return out;
}

std::vector<std::uint16_t> short_indices(const std::vector<std::uint32_t>& indices) {
    std::vector<std::uint16_t> out(indices.size());
    std::transform(indices.begin(), indices.end(), out.begin(),
                   [](std::uint32_t i) { return static_cast<std::uint16_t>(i); });
    return out;
}

}  // namespace app
