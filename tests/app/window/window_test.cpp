// The game in a real window under a virtual X server: what it draws and a mouse click.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "tests/support/temp_dir.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // Pixel from the top-left.
    const unsigned char* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

bool have_xvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

class WindowRun : public ::testing::Test {
protected:
    testsupport::TempDir dir{"sirenhound-window"};

    // Runs the game in a 1280x720 window and returns its last frame.
    Picture run(const std::string& args) {
        const std::string shot = (dir.path() / "shot.png").string();
        // The GL driver's own allocations cannot be traced through it (no frame pointers), so
        // leak checks stay with the headless tests.
        const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' " +
                                std::string(SIRENHOUND_BINARY) +
                                " --prefs " + (dir.path() / "prefs.db").string() + " --screenshot " + shot + " " +
                                args + " > " + (dir.path() / "out.txt").string() + " 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        Picture p;
        int channels = 0;
        unsigned char* data = stbi_load(shot.c_str(), &p.width, &p.height, &channels, 4);
        if (data) {
            p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
            stbi_image_free(data);
        }
        return p;
    }
    static std::string fixture() { return std::string(SIRENHOUND_TESTS_DIR) + "/app/window/fixture"; }
};

TEST_F(WindowRun, AClickOnThePauseButtonPausesTheGame) {
    if (!have_xvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // The button's centre: 20 px in from the top-right corner, 100 px wide.
    const Picture before = run("--assets " + fixture() + " --frames 20");
    ASSERT_EQ(before.width, 1280);
    const unsigned char* centre = before.at(640, 360);
    EXPECT_FALSE(centre[0] == 26 && centre[1] == 51 && centre[2] == 153) << "the panel shows before the click";

    const Picture after = run("--assets " + fixture() + " --frames 20 --click 5:1210:70");
    ASSERT_EQ(after.width, 1280);
    const unsigned char* panel = after.at(640, 360);
    EXPECT_NEAR(panel[0], 26, 3);
    EXPECT_NEAR(panel[1], 51, 3);
    EXPECT_NEAR(panel[2], 153, 3);
}

TEST_F(WindowRun, LevelThreeShowsTheRoadAndTheCountdown) {
    if (!have_xvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // "Skip" sits at the bottom right of the intro; the driving phase starts with its click.
    const Picture p = run("--scene GamePlay --level 3 --frames 90 --click 20:1130:630");
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);

    // Not blank: the frame holds many colours.
    std::set<unsigned> colours;
    for (int y = 0; y < p.height; y += 8)
        for (int x = 0; x < p.width; x += 8) {
            const unsigned char* c = p.at(x, y);
            colours.insert((c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3));
        }
    EXPECT_GT(colours.size(), 40u);

    // The countdown at the top centre, below the banner strip: white glyph pixels on its bar.
    int bright = 0, total = 0;
    for (int y = 115; y < 185; ++y)
        for (int x = 540; x < 740; ++x, ++total) {
            const unsigned char* c = p.at(x, y);
            bright += c[0] > 230 && c[1] > 230 && c[2] > 230;
        }
    EXPECT_GT(bright, total / 50) << "no text in the countdown area";
    EXPECT_LT(bright, total / 2);
}

}  // namespace
