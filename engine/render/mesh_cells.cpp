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
    struct Entry {
        Cell cell;
        Detail detail;
        std::uint32_t triangle;
    };
    std::vector<Entry> order;
    order.reserve(triangles);
    for (std::uint32_t t = 0; t < triangles; ++t) {
        const Vec3 centre = (mesh.vertices[mesh.indices[3 * t]].position + mesh.vertices[mesh.indices[3 * t + 1]].position +
                             mesh.vertices[mesh.indices[3 * t + 2]].position) / 3.f;
        order.push_back({{static_cast<std::int64_t>(std::floor(centre.z / cell_size)),
                          static_cast<std::int64_t>(std::floor(centre.x / cell_size))},
                         t < mesh.detail.size() ? mesh.detail[t] : Detail::Both, t});
    }
    // Stable: within a cell, triangles keep the order they were built in (paint over the road).
    std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) { return a.cell < b.cell; });
    const bool one_look = std::all_of(order.begin(), order.end(), [](const Entry& e) { return e.detail == Detail::Both; });
    std::vector<std::uint32_t> sorted;
    sorted.reserve(mesh.indices.size());
    // One pass for the near runs, and where they differ one for the far runs.
    for (const Detail left_out : {Detail::Far, Detail::Near}) {
        size_t cell = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            const bool starts = i == 0 || order[i].cell != order[i - 1].cell;
            if (starts && left_out == Detail::Far) {
                Mesh::Part part;
                part.box = Mesh::Box::around_nothing();
                mesh.parts.push_back(part);
            }
            if (starts && i > 0) ++cell;
            Mesh::Part& part = mesh.parts[cell];
            Mesh::Run& run = left_out == Detail::Far ? part.near : part.far;
            if (starts) run.first = static_cast<std::uint32_t>(sorted.size());
            if (order[i].detail == left_out) continue;
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t index = mesh.indices[3 * order[i].triangle + k];
                sorted.push_back(index);
                part.box.grow(mesh.vertices[index].position);
            }
            run.count += 3;
        }
        if (one_look) {
            for (Mesh::Part& part : mesh.parts) part.far = part.near;
            break;
        }
    }
    std::vector<Detail>().swap(mesh.detail);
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
