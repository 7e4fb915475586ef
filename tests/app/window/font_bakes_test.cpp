// Text is baked at the sizes it is drawn: HUD and menu sizes each on their own, big ones shared,
// and only so many bakes kept, the one drawn longest ago going first and never one drawn in the
// frame under way. Each atlas goes to the GPU once and is freed with its bake.
#include "app/window/font_bakes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct FakeGpu {
    unsigned next = 1;
    std::set<unsigned> live;
    std::vector<size_t> uploaded_bytes;
    app::FontBakes::Gpu gpu() {
        return {[this](const std::vector<unsigned char>& pixels, int w, int h) {
                    EXPECT_EQ(pixels.size(), static_cast<size_t>(w) * h);
                    uploaded_bytes.push_back(pixels.size());
                    live.insert(next);
                    return next++;
                },
                [this](unsigned t) { EXPECT_EQ(live.erase(t), 1u) << "freed twice or never made"; }};
    }
};

TEST(FontBakesTest, SmallSizesBakeOnTheirOwnAndLargeOnesShare) {
    const struct {
        float pixels;
        int bake;
    } cases[] = {{3, 8}, {19, 20}, {21.4f, 22}, {25, 26}, {48, 48}, {64.9f, 64}, {66, 64}, {77, 80},
                 {80, 80}, {83, 80}, {300, 160}};
    for (const auto& c : cases) EXPECT_EQ(app::FontBakes::bake_size(c.pixels), c.bake) << c.pixels;
}

TEST(FontBakesTest, KeepsTheRecentBakesAndFreesTheOldest) {
    FakeGpu gpu;
    {
        app::FontBakes bakes(app::Font::default_path(), gpu.gpu());
        const unsigned first = bakes.at(20).texture;
        ASSERT_TRUE(bakes.at(20).font.loaded());
        EXPECT_EQ(bakes.at(20.4f).texture, first) << "the same bake, not a second upload";
        for (int k = 1; k < static_cast<int>(app::FontBakes::kMaxBakes); ++k) {
            bakes.next_frame();
            bakes.at(20 + 2 * static_cast<float>(k));
        }
        EXPECT_EQ(bakes.count(), app::FontBakes::kMaxBakes);
        EXPECT_EQ(gpu.live.size(), app::FontBakes::kMaxBakes);

        bakes.next_frame();
        bakes.at(100);  // the 20 px bake is the oldest
        EXPECT_EQ(bakes.count(), app::FontBakes::kMaxBakes);
        EXPECT_FALSE(gpu.live.count(first));
        EXPECT_TRUE(bakes.at(20).font.loaded()) << "baked again when drawn again";

        // Sizes drawn in one frame all stay while it lasts, even past the limit.
        bakes.next_frame();
        std::vector<const app::FontBakes::Baked*> seen;
        for (int k = 0; k < 16; ++k) seen.push_back(&bakes.at(8 + 2 * static_cast<float>(k)));
        EXPECT_EQ(bakes.count(), 16u);
        for (const auto* b : seen) EXPECT_TRUE(gpu.live.count(b->texture));
    }
    EXPECT_TRUE(gpu.live.empty()) << "every atlas is freed with its bakes";
}

TEST(FontBakesTest, AFontThatDoesNotBakeDrawsNothing) {
    FakeGpu gpu;
    app::FontBakes bakes("/no/such/font.ttf", gpu.gpu());
    EXPECT_FALSE(bakes.at(30).font.loaded());
    EXPECT_EQ(bakes.at(30).font.measure("Level 3", 30), 0.f);
    EXPECT_TRUE(bakes.at(30).font.layout("Level 3", 0, 0, 30).empty());
    EXPECT_TRUE(gpu.uploaded_bytes.empty());
}

}  // namespace
