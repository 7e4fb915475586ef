// The game in a real window under a virtual X server: what it draws, a mouse click, and the
// console driving the window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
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

Picture load(const std::string& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 4);
    if (data) {
        p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
        stbi_image_free(data);
    }
    return p;
}

// Not blank: the frame holds many colours.
size_t colour_count(const Picture& p) {
    std::set<unsigned> colours;
    for (int y = 0; y < p.height; y += 8)
        for (int x = 0; x < p.width; x += 8) {
            const unsigned char* c = p.at(x, y);
            colours.insert((c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3));
        }
    return colours.size();
}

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
        return load(shot);
    }
    // Runs the console on the script's lines, in the window or headless; the answers.
    std::vector<nlohmann::json> console(bool in_window, const std::string& script) {
        const std::string in = (dir.path() / "in.txt").string(), out = (dir.path() / "answers.txt").string();
        std::ofstream(in) << script;
        const std::string prefs = (dir.path() / (in_window ? "window.db" : "headless.db")).string();
        const std::string cmd = (in_window ? "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' "
                                           : std::string()) +
                                std::string(SIRENHOUND_BINARY) + (in_window ? "" : " --headless") +
                                " --automation --prefs " + prefs + " --scene GamePlay --level 3 < " + in + " > " +
                                out + " 2> " + (dir.path() / "errors.txt").string();
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::vector<nlohmann::json> answers;
        std::ifstream lines(out);
        for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line, nullptr, false));
        return answers;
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

    EXPECT_GT(colour_count(p), 40u);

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

TEST_F(WindowRun, TheConsoleDrivesTheWindowAsItDrivesAHeadlessRun) {
    if (!have_xvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string shot = (dir.path() / "mid-drive.png").string();
    // The GO pedal held for 2 s from the skipped intro, with a screenshot half-way.
    const std::string script =
        "{\"cmd\":\"step\",\"frames\":3}\n"
        "{\"cmd\":\"click\",\"object\":\"Canvas/SkipOverlay/Skip\"}\n"
        "{\"cmd\":\"step\",\"frames\":1}\n"
        "{\"cmd\":\"get\",\"object\":\"Trucks/Truck0\",\"property\":\"position\"}\n"
        "{\"cmd\":\"key\",\"key\":\"up\",\"action\":\"down\"}\n"
        "{\"cmd\":\"step\",\"seconds\":1}\n"
        "{\"cmd\":\"screenshot\",\"file\":\"" + shot + "\"}\n"
        "{\"cmd\":\"step\",\"seconds\":1}\n"
        "{\"cmd\":\"key\",\"key\":\"up\",\"action\":\"up\"}\n"
        "{\"cmd\":\"get\",\"object\":\"Trucks/Truck0\",\"property\":\"position\"}\n"
        "{\"cmd\":\"quit\"}\n";
    const auto headless = console(false, script);
    const auto window = console(true, script);
    ASSERT_EQ(headless.size(), 11u);
    ASSERT_EQ(window.size(), 11u);
    for (size_t i = 0; i < window.size(); ++i)
        EXPECT_TRUE(window[i].value("ok", false)) << i << ": " << window[i].dump();
    EXPECT_FALSE(headless[6].value("ok", true));
    EXPECT_NE(headless[6].value("error", "").find("headless"), std::string::npos) << headless[6].dump();
    EXPECT_EQ(window[5]["frame"], headless[5]["frame"]);

    auto moved = [](const std::vector<nlohmann::json>& a) {
        const std::vector<float> from = a[3]["value"], to = a[9]["value"];
        return std::hypot(to[0] - from[0], to[2] - from[2]);
    };
    EXPECT_GT(moved(headless), 5.f) << "the truck hardly moved";
    EXPECT_NEAR(moved(window), moved(headless), 1e-3f);
    EXPECT_EQ(window[9]["value"], headless[9]["value"]);

    const Picture p = load(shot);
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    EXPECT_GT(colour_count(p), 40u);
}

}  // namespace
