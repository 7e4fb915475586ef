// A mesh spread over a level is cut into runs of indices by cell of the ground, so the view
// test can leave out the cells out of sight; the triangles drawn stay the same, from near and
// from afar each.
#include "engine/render/mesh_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "engine/render/road_mesh.h"

namespace {

using engine::Vec3;

using Triangles = std::multiset<std::array<float, 9>>;

std::array<float, 9> triangle_at(const engine::Mesh& m, size_t i) {
    std::array<float, 9> t{};
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c) t[3 * k + c] = m.vertices[m.indices[i + k]].position[c];
    return t;
}

// The triangles a view draws: all but those marked for the other one.
Triangles seen(const engine::Mesh& m, engine::Detail left_out) {
    Triangles out;
    for (size_t i = 0; i < m.indices.size(); i += 3)
        if (i / 3 >= m.detail.size() || m.detail[i / 3] != left_out) out.insert(triangle_at(m, i));
    return out;
}

TEST(MeshCells, NearAndFarRunsCoverWhatEachViewDrawsOnceEachInOneCellWithItsBounds) {
    // A road that winds over several cells (its kerbs and paint near only, its asphalt edge to
    // edge far only), boxes in a row with a near-only and a far-only piece beside each, and
    // boxes seen alike from near and afar.
    auto road = engine::make_road_mesh({{0, 0}, {0, 150}, {100, 300}, {300, 320}, {320, 80}}, engine::RoadLook{});
    engine::MeshBuilder props("props"), plain("plain");
    for (int i = 0; i < 6; ++i) {
        const Vec3 at(i * 70.f, 0, 10);
        props.add(*engine::Mesh::box("b", {1, 1, 1}), at);
        const engine::DetailScope near(props, engine::Detail::Near);
        props.add(*engine::Mesh::box("b", {0.1f, 1, 0.1f}), at + Vec3(1, 0, 0));
        const engine::DetailScope far(props, engine::Detail::Far);
        props.add(*engine::Mesh::box("b", {2, 1, 1}), at + Vec3(0, 2, 0));
        plain.add(*engine::Mesh::box("b", {1, 1, 1}), at);
    }
    for (auto mesh : {road, props.build(), plain.build()}) {
        const bool one_look = mesh->detail.empty();
        const Triangles near = seen(*mesh, engine::Detail::Far), far = seen(*mesh, engine::Detail::Near);
        const size_t vertices = mesh->vertices.size();
        engine::split_into_cells(*mesh, 100);
        EXPECT_TRUE(mesh->detail.empty());
        EXPECT_LE(mesh->vertices.size(), vertices);
        ASSERT_GT(mesh->parts.size(), 1u);
        // The near runs first, then (where they differ) the far runs.
        const auto total = static_cast<std::uint32_t>(mesh->indices.size());
        const std::uint32_t near_end = one_look ? total : mesh->parts.front().far.first;
        for (const bool from_afar : {false, true}) {
            Triangles drawn;
            std::uint32_t next = from_afar ? near_end : 0;
            std::set<std::pair<int, int>> cells;
            for (const auto& part : mesh->parts) {
                const engine::Mesh::Run& run = from_afar ? part.far : part.near;
                EXPECT_EQ(run.first, next) << "the runs of a view follow each other";
                next += run.count;
                std::set<std::pair<int, int>> here;
                for (std::uint32_t i = run.first; i < run.first + run.count; i += 3) {
                    drawn.insert(triangle_at(*mesh, i));
                    Vec3 centre(0);
                    for (int k = 0; k < 3; ++k) {
                        const Vec3 p = mesh->vertices[mesh->indices[i + k]].position;
                        centre += p / 3.f;
                        EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, part.box.lo)) &&
                                    glm::all(glm::lessThanEqual(p, part.box.hi)));
                    }
                    here.insert({static_cast<int>(std::floor(centre.x / 100)), static_cast<int>(std::floor(centre.z / 100))});
                }
                ASSERT_LE(here.size(), 1u) << "one cell a run";
                if (!here.empty()) {
                    EXPECT_TRUE(cells.insert(*here.begin()).second) << "one run a cell";
                }
            }
            EXPECT_EQ(drawn, from_afar ? far : near);
            EXPECT_EQ(next, from_afar ? total : near_end) << "what a view draws, and nothing else, is in its runs";
            if (one_look) break;
        }
    }
    engine::Mesh empty;
    engine::split_into_cells(empty, 100);
    EXPECT_TRUE(empty.parts.empty());
}

}  // namespace
