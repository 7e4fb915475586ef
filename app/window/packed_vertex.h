#pragma once
// Vertices as the GPU takes them: 28 bytes instead of the engine's 48. The software GL driver
// keeps its copy of every buffer in the heap, so the packing is memory, not only bandwidth.
// Positions and uvs stay floats: roads and grounds tile their uvs into the hundreds, where half
// floats step by an eighth. Normals keep 10 bits a component, colours a byte a channel.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/mesh.h"

namespace app {

struct PackedVertex {
    engine::Vec3 position;
    std::uint32_t normal = 0;  // signed normalised 2_10_10_10, reversed: x in the low bits
    engine::Vec2 uv;
    std::uint8_t color[4] = {};  // normalised, red first
};
static_assert(sizeof(PackedVertex) == 28);

std::uint32_t pack_normal(const engine::Vec3& n);
std::vector<PackedVertex> pack_vertices(const std::vector<engine::Vertex>& vertices);

// Indices of two bytes reach every vertex of a mesh this size.
constexpr bool short_indices_reach(size_t vertex_count) { return vertex_count <= 65536; }
std::vector<std::uint16_t> short_indices(const std::vector<std::uint32_t>& indices);

}  // namespace app
