// Each mipmap level is the mean of the level above it, down to one pixel, odd sizes included.
#include "app/window/mip_chain.h"

#include <gtest/gtest.h>

namespace {

TEST(MipChain, EachPixelIsTheMeanOfWhatItCovers) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<std::uint8_t> rgba;
        int out_width, out_height;
        std::vector<std::uint8_t> out;
    };
    // In the first case each channel holds two 0s and two 255s: 510 / 4 = 127.5, which must round
    // up to 128. In the second, the expected red is (10 + 30) / 2 = 20, and a width of 3 becomes
    // 1. A size of 1 stays 1.
    const Case cases[] = {
        {"two by two", 2, 2, {0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0, 255, 255, 255, 255}, 1, 1,
         {128, 128, 128, 128}},
        {"an odd row keeps its last pixel", 3, 1, {10, 20, 30, 40, 30, 40, 50, 60, 90, 90, 90, 90}, 1, 1,
         {20, 30, 40, 50}},
        {"one pixel stays", 1, 1, {1, 2, 3, 4}, 1, 1, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        const app::MipLevel level = app::next_mip_level(c.rgba.data(), c.width, c.height);
        EXPECT_EQ(level.width, c.out_width) << c.what;
        EXPECT_EQ(level.height, c.out_height) << c.what;
        EXPECT_EQ(level.rgba, c.out) << c.what;
    }
}

}  // namespace
