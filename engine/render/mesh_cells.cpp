#include "engine/render/mesh_cells.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace engine {

void split_into_cells(Mesh& mesh, float cell_size) {
    mesh.parts.clear();
    const size_t triangles = mesh.indices.size() / 3;
    if (triangles == 0 || cell_size <= 0) return;
    using Cell = std::pair<std::int64_t, std::int64_t>;  // z, then x: neighbours in a row stay together
    std::vector<std::pair<Cell, std::uint32_t>> order;
    order.reserve(triangles);
    for (std::uint32_t t = 0; t < triangles; ++t) {
        const Vec3 centre = (mesh.vertices[mesh.indices[3 * t]].position + mesh.vertices[mesh.indices[3 * t + 1]].position +
                             mesh.vertices[mesh.indices[3 * t + 2]].position) / 3.f;
        order.push_back({{static_cast<std::int64_t>(std::floor(centre.z / cell_size)),
                          static_cast<std::int64_t>(std::floor(centre.x / cell_size))},
                         t});
    }
    // Stable: within a cell, triangles keep the order they were built in (paint over the road).
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::uint32_t> sorted;
    sorted.reserve(mesh.indices.size());
    for (size_t i = 0; i < order.size(); ++i) {
        if (i == 0 || order[i].first != order[i - 1].first) {
            Mesh::Part part;
            part.first = static_cast<std::uint32_t>(sorted.size());
            part.box = Mesh::Box::around_nothing();
            mesh.parts.push_back(part);
        }
        Mesh::Part& part = mesh.parts.back();
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t index = mesh.indices[3 * order[i].second + k];
            sorted.push_back(index);
            part.box.grow(mesh.vertices[index].position);
        }
        part.count += 3;
    }
    // Vertices renumbered in the order the runs use them, so each run reads a short stretch of
    // them: a software renderer lights every vertex between a draw's lowest and highest index.
    std::vector<std::uint32_t> renumbered(mesh.vertices.size(), std::numeric_limits<std::uint32_t>::max());
    std::vector<Vertex> vertices;
    vertices.reserve(mesh.vertices.size());
    for (std::uint32_t& index : sorted) {
        if (renumbered[index] == std::numeric_limits<std::uint32_t>::max()) {
            renumbered[index] = static_cast<std::uint32_t>(vertices.size());
            vertices.push_back(mesh.vertices[index]);
        }
        index = renumbered[index];
    }
    mesh.vertices = std::move(vertices);
    mesh.indices = std::move(sorted);
}

}  // namespace engine
