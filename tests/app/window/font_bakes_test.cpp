// Text is baked at the sizes it is drawn: HUD and menu sizes each on their own, big ones shared,
// and only so many bakes kept, the one drawn longest ago going first and never one drawn in the
// frame under way. Each atlas goes to the GPU once and is freed with its bake.
#include "app/window/font_bakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/support/temp_dir.h"

namespace {

struct FakeGpu {
    unsigned next = 1;
    std::set<unsigned> live;
    std::vector<size_t> uploaded_bytes;
    std::vector<unsigned char> last_atlas;
    app::FontBakes::Gpu gpu() {
        return {[this](const std::vector<unsigned char>& pixels, int w, int h) {
                    EXPECT_EQ(pixels.size(), static_cast<size_t>(w) * h);
                    uploaded_bytes.push_back(pixels.size());
                    last_atlas = pixels;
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

// A bake kept on disk comes back on a later run as it was made, without the font being baked
// again; a font file changed since is baked afresh instead.
TEST(FontBakesTest, AKeptBakeIsReadBackUntilTheFontFileChanges) {
    testsupport::TempDir dir{"font-bakes"};
    const std::filesystem::path font = dir.path() / "font.ttf", kept = dir.path() / "kept";
    std::filesystem::copy_file(app::Font::default_path(), font);
    app::FontBakes::keep_bakes_in(kept);
    auto count_kept = [&] {
        return std::distance(std::filesystem::directory_iterator(kept), std::filesystem::directory_iterator());
    };
    auto quads = [](const app::Font& f) {
        std::vector<float> out;
        for (const app::GlyphQuad& q : f.layout("Level 3: 01:43", 5, 40, 20)) out.insert(out.end(), {q.x0, q.y0, q.x1, q.v1});
        return out;
    };

    FakeGpu made;
    std::vector<float> made_quads;
    {
        app::FontBakes bakes(font.string(), made.gpu());
        ASSERT_TRUE(bakes.at(20).font.loaded());
        made_quads = quads(bakes.at(20).font);
    }
    EXPECT_EQ(count_kept(), 1);

    // The font's bytes gone, its size and time as they were: only the kept bake can draw now.
    const auto time = std::filesystem::last_write_time(font);
    std::ofstream(font, std::ios::binary | std::ios::trunc) << std::string(std::filesystem::file_size(app::Font::default_path()), '\0');
    std::filesystem::last_write_time(font, time);
    FakeGpu read;
    {
        app::FontBakes bakes(font.string(), read.gpu());
        ASSERT_TRUE(bakes.at(20).font.loaded()) << "the kept bake was not read";
        EXPECT_EQ(quads(bakes.at(20).font), made_quads);
        EXPECT_EQ(read.last_atlas, made.last_atlas);
    }

    std::filesystem::last_write_time(font, time + std::chrono::seconds(5));
    FakeGpu changed;
    {
        app::FontBakes bakes(font.string(), changed.gpu());
        // Baked afresh from its bytes, which are no font now: nothing drawn, nothing read astray.
        EXPECT_FALSE(bakes.at(20).font.loaded()) << "an old bake stood for a changed font";
    }
    app::FontBakes::keep_bakes_in({});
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
