#include "engine/render/ground_detail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"

namespace {

TEST(GroundDetailTest, EveryNameReadsBackAsItsKindAndOthersAreRefused) {
    const auto names = engine::ground_names();
    ASSERT_EQ(names.front(), "none");
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(engine::ground_from_name(names[i]), static_cast<engine::Ground>(i));
    EXPECT_EQ(engine::ground_from_name("Asphalt"), std::nullopt);
    EXPECT_EQ(engine::ground_from_name(""), std::nullopt);
    // "none" adds nothing; every other kind adds some.
    EXPECT_EQ(engine::ground_detail(engine::Ground::None).patches + engine::ground_detail(engine::Ground::None).grain, 0);
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_GT(engine::ground_detail(static_cast<engine::Ground>(i)).grain, 0) << names[i];
}

// The picture repeats across the ground: its edges must meet with no seam (a step across the
// wrap no bigger than the steps inside), and each channel must vary, or the ground is plain.
TEST(GroundDetailTest, TheNoiseTilesWithoutASeamAndEveryChannelVaries) {
    const auto& noise = engine::ground_noise();
    const int n = engine::kGroundNoiseSide;
    ASSERT_EQ(noise->width, n);
    ASSERT_EQ(noise->height, n);
    for (int channel = 0; channel < 3; ++channel) {  // the smooth ones; alpha is per pixel
        auto at = [&](int x, int y) {
            const engine::Color c = noise->pixel(x, y);
            return channel == 0 ? c.r : channel == 1 ? c.g : c.b;
        };
        float inside = 0, across = 0, lo = 1, hi = 0;
        for (int k = 0; k < n; ++k) {
            for (int j = 1; j < n; ++j) inside = std::max({inside, std::abs(at(j, k) - at(j - 1, k)), std::abs(at(k, j) - at(k, j - 1))});
            across = std::max({across, std::abs(at(0, k) - at(n - 1, k)), std::abs(at(k, 0) - at(k, n - 1))});
            for (int j = 0; j < n; ++j) lo = std::min(lo, at(j, k)), hi = std::max(hi, at(j, k));
        }
        EXPECT_LE(across, inside + 1.f / 255) << "channel " << channel;
        EXPECT_GT(hi - lo, 0.5f) << "channel " << channel;
    }
}

}  // namespace
