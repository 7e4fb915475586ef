#include "engine/render/ground_shadows.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <vector>

#include "engine/render/mesh.h"

namespace {

// A shadow drawn with its back up is culled: every triangle must face the sky, and its rim be
// clear while its inside is dark.
void expect_lies_face_up(const engine::Mesh& m) {
    ASSERT_FALSE(m.indices.empty());
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const engine::Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                           c = m.vertices[m.indices[i + 2]].position;
        EXPECT_GE(glm::cross(b - a, c - a).y, 0) << m.name << " triangle " << i / 3;
    }
    float lo = 1, hi = 0;
    for (const engine::Vertex& v : m.vertices) lo = std::min(lo, v.color.a), hi = std::max(hi, v.color.a);
    EXPECT_EQ(lo, 0) << m.name;
    EXPECT_EQ(hi, 1) << m.name;
}

TEST(GroundShadowsTest, AShadowLiesFaceUpOnItsPropsGroundAndReachesAwayFromTheSun) {
    // A 4 x 10 x 2 block standing at (20, 3, -5), turned a quarter; the sun low in the +x.
    const auto block = engine::Mesh::box("block", {4, 10, 2});
    const engine::Mat4 placement = glm::rotate(glm::translate(engine::Mat4(1), {20, 8, -5}), glm::radians(90.f), {0, 1, 0});
    const engine::Footprint f = engine::footprint_of(*block, placement);
    EXPECT_NEAR(f.base, 3, 1e-4);
    EXPECT_NEAR(f.top, 13, 1e-4);
    const std::vector<engine::Footprint> footprints{f};
    const auto shadows = engine::make_ground_shadows("shadows", footprints, glm::normalize(engine::Vec3(1, 0.7f, 0)));
    expect_lies_face_up(*shadows);
    float west = 1e9f, east = -1e9f;
    for (const engine::Vertex& v : shadows->vertices) {
        EXPECT_NEAR(v.position.y, 3, 0.1);
        if (v.color.a == 1) {
            west = std::min(west, v.position.x);
            east = std::max(east, v.position.x);
        }
    }
    // The block's turned footprint spans x 19..21; its dark part goes on 6 m (0.6 of its height)
    // away from the sun, and not towards it.
    EXPECT_NEAR(east, 21, 1e-3);
    EXPECT_NEAR(west, 13, 1e-3);
}

TEST(GroundShadowsTest, TheBlobFadesFromItsMiddleToItsRim) {
    const auto blob = engine::make_shadow_blob("blob");
    expect_lies_face_up(*blob);
    for (const engine::Vertex& v : blob->vertices) {
        const float r = glm::length(engine::Vec2(v.position.x, v.position.z));
        EXPECT_LE(r, 1.15f);
        if (v.color.a == 0) {
            EXPECT_GT(r, 0.9f);
        }
    }
}

}  // namespace
