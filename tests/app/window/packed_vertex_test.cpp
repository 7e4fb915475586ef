// Vertices packed for the GPU read back as the engine's: normals within a step of 10 bits with
// their signs, colours to the nearest byte, positions and uvs exact.
#include "app/window/packed_vertex.h"

#include <gtest/gtest.h>

namespace {

// What GL makes of a signed normalised 2_10_10_10 attribute.
engine::Vec3 unpack_normal(std::uint32_t packed) {
    // Reads the 10-bit field starting at bit `shift` as a signed number; x sits at bit 0, y at 10
    // and z at 20.
    auto component = [&](int shift) {
        auto bits = static_cast<std::int32_t>((packed >> shift) & 0x3FFu);
        // Bit 9 is the sign, so subtracting 1024 extends it: 0x201 is 513, becomes -511 and reads
        // as -1.
        if (bits & 0x200) bits -= 0x400;
        // The lowest field value, -512, would give slightly less than -1, hence the clamp.
        return std::max(static_cast<float>(bits) / 511.f, -1.f);
    };
    return {component(0), component(10), component(20)};
}

TEST(PackedVertex, NormalsKeepTheirDirection) {
    const engine::Vec3 normals[] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},        {0, -1, 0},
                                    {0, 0, 1},  {0, 0, -1}, glm::normalize(engine::Vec3(1, -2, 3)),
                                    {0.6f, -0.8f, 0}};
    for (const engine::Vec3& n : normals) {
        const engine::Vec3 back = unpack_normal(app::pack_normal(n));
        // Half a step passes only if packing rounds to nearest: 0.6 * 511 is 306.6, which may
        // become 307 but not 306.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], n[i], 0.5f / 511) << i << " of " << n.x << "," << n.y << "," << n.z;
    }
    EXPECT_EQ(app::pack_normal({0, 1, 0}) >> 30, 0u) << "the fourth component stays clear";
}

TEST(PackedVertex, ColoursToTheNearestByteAndTheRestExact) {
    engine::Vertex v;
    v.position = {-312.25f, 0.001f, 4096.5f};
    v.uv = {180.8125f, -3.3f};
    v.color = {0, 1, 0.5f, 0.2f};
    engine::Vertex out_of_range = v;
    out_of_range.color = {-0.1f, 1.4f, 0.998f, 1};
    const auto packed = app::pack_vertices({v, out_of_range});
    ASSERT_EQ(packed.size(), 2u);
    EXPECT_EQ(packed[0].position, v.position);
    EXPECT_EQ(packed[0].uv, v.uv);
    // 0.5 * 255 is 127.5 and must round up to 128; 0.2 gives 51.
    EXPECT_EQ((std::vector<int>{packed[0].color, packed[0].color + 4}), (std::vector<int>{0, 255, 128, 51}));
    // Out-of-range channels clamp before narrowing, since 1.4 * 255 is 357 and would wrap to 101
    // in a byte; 0.998 gives 254.49, so 254.
    EXPECT_EQ((std::vector<int>{packed[1].color, packed[1].color + 4}), (std::vector<int>{0, 255, 254, 255}));
}

TEST(PackedVertex, ShortIndicesOnlyWhereTheyReachEveryVertex) {
    // 65536 vertices end at index 65535, the largest 16-bit value; one more vertex needs index
    // 65536, which would wrap to 0.
    EXPECT_TRUE(app::short_indices_reach(65536));
    EXPECT_FALSE(app::short_indices_reach(65537));
    const std::vector<std::uint32_t> indices{0, 1, 65535, 7};
    const auto narrow = app::short_indices(indices);
    EXPECT_EQ(std::vector<std::uint32_t>(narrow.begin(), narrow.end()), indices);
}

}  // namespace
