// A mesh spread over a level is cut into runs of indices by cell of the ground, so the view
// test can leave out the cells out of sight; the triangles drawn stay the same.
#include "engine/render/mesh_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "engine/render/road_mesh.h"

namespace {

using engine::Vec3;

std::multiset<std::array<float, 9>> triangles_of(const engine::Mesh& m) {
    std::multiset<std::array<float, 9>> out;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        std::array<float, 9> t{};
        for (int k = 0; k < 3; ++k)
            for (int c = 0; c < 3; ++c) t[3 * k + c] = m.vertices[m.indices[i + k]].position[c];
        out.insert(t);
    }
    return out;
}

TEST(MeshCells, RunsCoverEveryTriangleOnceEachInOneCellWithItsBounds) {
    // A road that winds over several cells, and a stack of parts at one spot.
    auto road = engine::make_road_mesh({{0, 0}, {0, 150}, {100, 300}, {300, 320}, {320, 80}}, engine::RoadLook{});
    engine::MeshBuilder props("props");
    for (int i = 0; i < 6; ++i) props.add(*engine::Mesh::box("b", {1, 1, 1}), Vec3(i * 70.f, 0, 10));
    for (auto mesh : {road, props.build()}) {
        const auto before = triangles_of(*mesh);
        const size_t vertices = mesh->vertices.size();
        engine::split_into_cells(*mesh, 100);
        EXPECT_EQ(triangles_of(*mesh), before);
        EXPECT_LE(mesh->vertices.size(), vertices);
        ASSERT_GT(mesh->parts.size(), 1u);
        std::uint32_t next = 0;
        std::set<std::pair<int, int>> cells;
        for (const auto& part : mesh->parts) {
            EXPECT_EQ(part.first, next) << "runs follow each other";
            next += part.count;
            std::set<std::pair<int, int>> here;
            for (std::uint32_t i = part.first; i < part.first + part.count; i += 3) {
                Vec3 centre(0);
                for (int k = 0; k < 3; ++k) {
                    const Vec3 p = mesh->vertices[mesh->indices[i + k]].position;
                    centre += p / 3.f;
                    EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, part.box.lo)) &&
                                glm::all(glm::lessThanEqual(p, part.box.hi)));
                }
                here.insert({static_cast<int>(std::floor(centre.x / 100)), static_cast<int>(std::floor(centre.z / 100))});
            }
            ASSERT_EQ(here.size(), 1u) << "one cell a run";
            EXPECT_TRUE(cells.insert(*here.begin()).second) << "one run a cell";
        }
        EXPECT_EQ(next, mesh->indices.size());
    }
    engine::Mesh empty;
    engine::split_into_cells(empty, 100);
    EXPECT_TRUE(empty.parts.empty());
}

}  // namespace
