// The game in a real window under a virtual X server: what it draws, a mouse click, and the
// console driving the window.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/window_run.h"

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

// The countdown at the top centre, below the banner strip: light glyph pixels over its dark bar.
void expect_countdown_text(const Picture& p, const std::string& what) {
    int light = 0, dark = 0, total = 0;
    for (int y = 115; y < 185; ++y)
        for (int x = 540; x < 740; ++x, ++total) {
            const unsigned char* c = p.at(x, y);
            light += c[0] > 230 && c[1] > 230 && c[2] > 230;
            dark += c[0] < 90 && c[1] < 90 && c[2] < 110;
        }
    EXPECT_GT(light, total / 50) << what << ": no text in the countdown area";
    EXPECT_LT(light, total / 2) << what;
    EXPECT_GT(dark, total / 3) << what << ": no panel behind the countdown";
}

bool have_xvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

class WindowRun : public ::testing::Test {
protected:
    testsupport::TempDir dir{"sirenhound-window"};

    // Runs the game in a window (1280x720 unless its settings say otherwise) and returns its
    // last frame.
    Picture run(const std::string& args, const std::string& env = "", const std::string& screen = "1280x720") {
        const std::string shot = (dir.path() / "shot.png").string();
        const std::string cmd = env + " " + testsupport::in_window(dir.path(), screen) +
                                std::string(SIRENHOUND_BINARY) +
                                " --prefs " + (dir.path() / "prefs.db").string() + " --screenshot " + shot + " " +
                                args + " > " + (dir.path() / "out.txt").string() + " 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return load(shot);
    }
    // Runs the console on the script's lines, in the window or headless; the answers.
    std::vector<nlohmann::json> console(bool in_window, const std::string& script, const std::string& args = "") {
        const std::string in = (dir.path() / "in.txt").string(), out = (dir.path() / "answers.txt").string();
        std::ofstream(in) << script;
        const std::string prefs = (dir.path() / (in_window ? "window.db" : "headless.db")).string();
        const std::string cmd = (in_window ? testsupport::in_window(dir.path()) : std::string()) +
                                std::string(SIRENHOUND_BINARY) + (in_window ? "" : " --headless") +
                                " --automation --prefs " + prefs + " --scene GamePlay --level 3 " + args + " < " + in + " > " +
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
    expect_countdown_text(p, "level 3");
}

// How sharp a region is: the pixels whose right-hand neighbour is brighter or darker by over a
// third of the whole range. A view scaled up spreads each such edge over a ramp of pixels.
long sharp_edges(const Picture& p, int x0, int y0, int x1, int y1) {
    auto luma = [&](int x, int y) {
        const unsigned char* c = p.at(x, y);
        return 3 * c[0] + 6 * c[1] + c[2];  // 0 to 2550
    };
    long n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += std::abs(luma(x + 1, y) - luma(x, y)) > 850;
    return n;
}

// A 1920x1080 window with its 3D view drawn at 1280x720 and scaled up: the HUD is still drawn at
// the window's own resolution, as sharp as in a view drawn whole, while the scene has lost its
// finest detail to the scaling.
TEST_F(WindowRun, AScaledViewKeepsTheHudAtTheWindowsResolution) {
    if (!have_xvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    auto at_scale = [&](const std::string& name, double scale, const std::string& view) {
        std::filesystem::create_directories(dir.path() / name / "sirenhound");
        std::ofstream(dir.path() / name / "sirenhound" / "settings.json")
            << R"({"window": {"width": 1920, "height": 1080, "render_scale": )" << scale << "}}";
        // "Skip" at the bottom right of the intro, as in a 1280x720 window.
        const Picture p = run("--scene GamePlay --level 3 --frames 90 --click 20:1695:945",
                              "XDG_CONFIG_HOME=" + (dir.path() / name).string(), "1920x1080");
        std::ifstream said(dir.path() / "out.txt");
        const std::string log{std::istreambuf_iterator<char>(said), {}};
        EXPECT_NE(log.find("3D view at " + view), std::string::npos) << log;
        return p;
    };
    const Picture whole = at_scale("whole", 1, "1920x1080");
    const Picture scaled = at_scale("scaled", 0.5, "1280x720");  // kept to the floor
    ASSERT_EQ(whole.width, 1920);
    ASSERT_EQ(scaled.width, 1920);
    ASSERT_EQ(scaled.height, 1080);

    // The countdown's digits, drawn over the view.
    const long hud_whole = sharp_edges(whole, 860, 185, 1060, 260), hud_scaled = sharp_edges(scaled, 860, 185, 1060, 260);
    EXPECT_GT(hud_whole, 100);
    EXPECT_NEAR(static_cast<double>(hud_scaled), static_cast<double>(hud_whole), 0.03 * static_cast<double>(hud_whole))
        << "the HUD's text is not as sharp in the scaled window";
    // The road, its kerbs and cones and the truck, between the HUD's buttons.
    const long scene_whole = sharp_edges(whole, 450, 450, 1000, 700), scene_scaled = sharp_edges(scaled, 450, 450, 1000, 700);
    EXPECT_GT(scene_whole, 200);
    EXPECT_LT(static_cast<double>(scene_scaled), 0.7 * static_cast<double>(scene_whole)) << "the 3D view was not scaled";
    EXPECT_GT(colour_count(scaled), 40u) << "the scaled view lost its picture";
}

// Multisampled (the settings file's choice, over the renderer's default), the view's edges are
// smoothed where one sample a pixel steps them, the picture is whole and the log says so.
TEST_F(WindowRun, AMultisampledViewSmoothsTheScenesEdges) {
    if (!have_xvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    auto with = [&](int multisampling, const std::string& said) {
        const std::string name = "ms" + std::to_string(multisampling);
        std::filesystem::create_directories(dir.path() / name / "sirenhound");
        std::ofstream(dir.path() / name / "sirenhound" / "settings.json")
            << R"({"display": {"multisampling": )" << multisampling << "}}";
        const Picture p = run("--scene GamePlay --level 3 --frames 90 --click 20:1130:630",
                              "XDG_CONFIG_HOME=" + (dir.path() / name).string());
        std::ifstream log_file(dir.path() / "out.txt");
        const std::string log{std::istreambuf_iterator<char>(log_file), {}};
        EXPECT_NE(log.find(said), std::string::npos) << log;
        return p;
    };
    const Picture single = with(0, "Window: 3D view drawn with one sample a pixel");
    const Picture smooth = with(1, "Window: 3D view multisampled, 4 samples a pixel");
    ASSERT_EQ(smooth.width, single.width);
    EXPECT_GT(colour_count(smooth), 40u) << "the multisampled view lost its picture";
    // The road, its kerbs and cones and the truck, between the HUD's buttons.
    const long stepped = sharp_edges(single, 300, 300, 660, 470), smoothed = sharp_edges(smooth, 300, 300, 660, 470);
    EXPECT_GT(stepped, 100);
    EXPECT_LT(static_cast<double>(smoothed), 0.8 * static_cast<double>(stepped)) << "the edges were not smoothed";
}

// Every level half a second into its drive, each loaded in turn in one window: the scene
// drawn, and the countdown on its panel.
TEST_F(WindowRun, EveryLevelShowsItsDriveAndTheCountdown) {
    if (!have_xvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    constexpr int kLevels = 10;
    auto shot = [&](int level) { return (dir.path() / ("level" + std::to_string(level) + ".png")).string(); };
    std::string script;
    for (int level = 1; level <= kLevels; ++level) {
        script += "{\"cmd\":\"state\",\"set\":{\"Current_level\":" + std::to_string(level) + "}}\n";
        script += "{\"cmd\":\"scene\",\"load\":\"GamePlay\"}\n{\"cmd\":\"step\",\"frames\":3}\n";
        // Levels 1 and 2 open on the dog's walk: the truck takes over as when the dog reaches it.
        script += level <= 2 ? "{\"cmd\":\"call\",\"object\":\"GameManager\",\"component\":\"GameController\","
                               "\"operation\":\"START_game\"}\n"
                             : "{\"cmd\":\"click\",\"object\":\"Canvas/SkipOverlay/Skip\"}\n";
        script += "{\"cmd\":\"key\",\"key\":\"up\",\"action\":\"down\"}\n{\"cmd\":\"step\",\"seconds\":0.5}\n";
        script += "{\"cmd\":\"screenshot\",\"file\":\"" + shot(level) + "\"}\n";
        script += "{\"cmd\":\"key\",\"key\":\"up\",\"action\":\"up\"}\n";
    }
    script += "{\"cmd\":\"quit\"}\n";
    // Twenty frames a second: the same drive in fewer drawn frames.
    const auto answers = console(true, script, "--fixed-dt 0.05");
    ASSERT_EQ(answers.size(), static_cast<size_t>(kLevels * 8 + 1));
    for (size_t i = 0; i < answers.size(); ++i) EXPECT_TRUE(answers[i].value("ok", false)) << i << ": " << answers[i].dump();
    for (int level = 1; level <= kLevels; ++level) {
        const Picture p = load(shot(level));
        ASSERT_EQ(p.width, 1280) << "level " << level;
        ASSERT_EQ(p.height, 720) << "level " << level;
        EXPECT_GT(colour_count(p), 40u) << "level " << level << " looks blank";
        expect_countdown_text(p, "level " + std::to_string(level));
    }
}

// One script, headless and in the window: the GO pedal held on the keyboard with a screenshot
// half-way, then held with the mouse, then a finger on the pedal and another on the right
// steering button at once. Both runs end at the same place, and the state reads the same.
TEST_F(WindowRun, TheConsoleDrivesTheWindowAsItDrivesAHeadlessRun) {
    if (!have_xvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string shot = (dir.path() / "mid-drive.png").string();
    std::vector<std::string> lines;
    auto add = [&](const std::string& line) {
        lines.push_back(line);
        return lines.size() - 1;
    };
    auto touch = [&](const char* phase, int x, int y, int pointer) {
        return add("{\"cmd\":\"touch\",\"phase\":\"" + std::string(phase) + "\",\"x\":" + std::to_string(x) +
                   ",\"y\":" + std::to_string(y) + ",\"pointer\":" + std::to_string(pointer) + "}");
    };
    const std::string where = "{\"cmd\":\"get\",\"object\":\"Trucks/Truck0\",\"property\":\"position\"}";
    const std::string heading = "{\"cmd\":\"get\",\"object\":\"Trucks/Truck0\",\"property\":\"rotation\"}";
    // The pedal and the steering button's centres, from the HUD's layout at 1280x720.
    const int go_x = 1170, go_y = 150, right_x = 300, right_y = 120;

    add("{\"cmd\":\"step\",\"frames\":3}");
    add("{\"cmd\":\"click\",\"object\":\"Canvas/SkipOverlay/Skip\"}");
    add("{\"cmd\":\"step\",\"frames\":1}");
    const size_t start = add(where);
    add("{\"cmd\":\"key\",\"key\":\"up\",\"action\":\"down\"}");
    const size_t first_second = add("{\"cmd\":\"step\",\"seconds\":1}");
    const size_t screenshot = add("{\"cmd\":\"screenshot\",\"file\":\"" + shot + "\"}");
    add("{\"cmd\":\"step\",\"seconds\":1}");
    add("{\"cmd\":\"key\",\"key\":\"up\",\"action\":\"up\"}");
    const size_t by_key = add(where);
    touch("down", go_x, go_y, 0);  // the mouse
    add("{\"cmd\":\"step\",\"seconds\":2}");
    touch("up", go_x, go_y, 0);
    const size_t by_mouse = add(where);
    const size_t facing = add(heading);
    touch("down", go_x, go_y, 1);
    touch("down", right_x, right_y, 2);
    add("{\"cmd\":\"step\",\"seconds\":0.75}");
    const size_t turned = add(heading);  // before the causeway's railing straightens it
    add("{\"cmd\":\"step\",\"seconds\":0.25}");
    touch("move", right_x + 20, right_y + 10, 2);  // a thumb that wanders on the button
    add("{\"cmd\":\"step\",\"seconds\":0.5}");
    const size_t both_held = add("{\"cmd\":\"state\"}");
    touch("up", go_x, go_y, 1);
    touch("up", right_x + 20, right_y + 10, 2);
    add("{\"cmd\":\"step\",\"frames\":1}");
    const size_t released = add("{\"cmd\":\"state\"}");
    const size_t by_fingers = add(where);
    // The steering wheel chosen in the settings: the vehicle package's flag follows.
    add("{\"cmd\":\"prefs\",\"key\":\"ControllerType\",\"set\":1}");
    add("{\"cmd\":\"step\",\"frames\":1}");
    const size_t wheel_mode = add("{\"cmd\":\"state\"}");
    add("{\"cmd\":\"quit\"}");
    std::string script;
    for (const std::string& line : lines) script += line + "\n";

    const auto headless = console(false, script);
    const auto window = console(true, script);
    ASSERT_EQ(headless.size(), lines.size());
    ASSERT_EQ(window.size(), lines.size());
    for (size_t i = 0; i < window.size(); ++i) {
        EXPECT_TRUE(window[i].value("ok", false)) << i << ": " << window[i].dump();
        EXPECT_TRUE(i == screenshot || headless[i].value("ok", false)) << i << ": " << headless[i].dump();
    }
    EXPECT_FALSE(headless[screenshot].value("ok", true));
    EXPECT_NE(headless[screenshot].value("error", "").find("headless"), std::string::npos) << headless[screenshot].dump();
    EXPECT_EQ(window[first_second]["frame"], headless[first_second]["frame"]);

    auto moved = [](const std::vector<nlohmann::json>& a, size_t from, size_t to) {
        const std::vector<float> p = a[from]["value"], q = a[to]["value"];
        return std::hypot(q[0] - p[0], q[2] - p[2]);
    };
    EXPECT_GT(moved(headless, start, by_key), 5.f) << "the key hardly moved the truck";
    EXPECT_GT(moved(headless, by_key, by_mouse), 5.f) << "the held mouse hardly moved the truck";
    for (size_t at : {by_key, by_mouse, by_fingers}) EXPECT_EQ(window[at]["value"], headless[at]["value"]) << at;
    EXPECT_GT(std::remainder(headless[turned]["value"][1].get<double>() - headless[facing]["value"][1].get<double>(), 360.0), 10.0)
        << "the right steering button turned the truck right";

    // Both fingers held at once drive and steer together; lifted, neither does.
    for (const auto* run : {&headless, &window}) {
        const nlohmann::json held = (*run)[both_held]["vehicles"][0], free = (*run)[released]["vehicles"][0];
        EXPECT_EQ(held["throttle"], 1.0) << held.dump();
        EXPECT_EQ(held["steer"], 1.0) << held.dump();
        EXPECT_GT(held["wheels"][0]["steering"].get<double>(), 0.0) << held.dump();
        EXPECT_EQ(free["throttle"], 0.0) << free.dump();
        EXPECT_EQ(free["steer"], 0.0) << free.dump();
    }
    EXPECT_EQ(window[both_held]["vehicles"], headless[both_held]["vehicles"]);
    EXPECT_EQ(headless[released]["steering"], nlohmann::json::parse(
        R"({"wheel": false, "tilt": false, "source": "buttons", "tilt_steer": null})"));
    EXPECT_EQ(headless[wheel_mode]["steering"]["wheel"], true);
    EXPECT_EQ(headless[wheel_mode]["steering"]["source"], "wheel");

    const Picture p = load(shot);
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    EXPECT_GT(colour_count(p), 40u);
}

// The flags over the user's settings copy, and a cap there that means nothing: the log's
// "Window:" line says how the frames are shown.
TEST_F(WindowRun, TheDisplayFollowsTheFlagsOverTheSettingsFile) {
    if (!have_xvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    std::filesystem::create_directories(dir.path() / "config" / "sirenhound");
    std::ofstream(dir.path() / "config" / "sirenhound" / "settings.json")
        << R"({"display": {"fullscreen": true, "frame_cap": 5000}})";
    struct Case {
        const char* args;
        std::vector<const char*> said;
    };
    for (const Case& c : {Case{"", {"Window: fullscreen, vsync ", ", not held in a run of a fixed number of frames",
                                    "display.frame_cap: 5000 is not a frame rate"}},
                          Case{"--windowed --uncapped", {"Window: windowed, vsync off, no frame cap (--uncapped)"}}}) {
        const std::string out = (dir.path() / "out.txt").string();
        const std::string cmd = "XDG_CONFIG_HOME=" + (dir.path() / "config").string() + " " +
                                testsupport::in_window(dir.path()) + std::string(SIRENHOUND_BINARY) + " --assets " +
                                fixture() + " --prefs " + (dir.path() / "prefs.db").string() + " --frames 2 " + c.args +
                                " > " + out + " 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream in(out);
        const std::string said{std::istreambuf_iterator<char>(in), {}};
        for (const char* line : c.said) EXPECT_NE(said.find(line), std::string::npos) << c.args << ": " << line << "\n" << said;
    }
}

// The built-in pads drawn large: a disc's edge is smooth, neither stepped nor blurred (about one
// part-covered pixel all round it), and a button stretched far wider than it is drawn keeps
// the small round corners of its natural size instead of stretching them with it.
TEST_F(WindowRun, PadsHaveSmoothEdgesAndKeepTheirCornersWhenStretched) {
    if (!have_xvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const Picture p = run("--assets " + fixture() + " --scene Pads --frames 3");
    ASSERT_EQ(p.width, 1280);
    // The disc: 300 across, centred at (340, 360) from the top-left.
    int part = 0;
    for (int y = 200; y < 520; ++y)
        for (int x = 180; x < 500; ++x) part += p.at(x, y)[0] > 25 && p.at(x, y)[0] < 230;
    const double rim = 2 * 3.14159 * 150;
    EXPECT_GT(part, 0.5 * rim) << "a stepped edge";
    EXPECT_LT(part, 2.0 * rim) << "a blurred edge";
    EXPECT_GT(p.at(340, 360)[0], 250);
    EXPECT_LT(p.at(200, 220)[0], 5) << "the disc fills its corners";
    // The button: 600 x 80 from x 590 and y 320; its corners are 13 across as drawn at 160 x 60.
    auto first_covered = [&](int y) {
        for (int x = 580; x < 900; ++x)
            if (p.at(x, y)[2] > 108) return x;
        return -1;
    };
    EXPECT_NEAR(first_covered(360), 590, 1) << "its ends reach the rectangle's";
    const int top = first_covered(322);  // two pixels under its top edge
    EXPECT_GT(top, 592);
    EXPECT_LT(top, 605) << "the corner was stretched with the button";
}

// The window opens where it last closed, from the file the game keeps beside its store; a file
// that does not read as a place is told of and the settings' size kept.
TEST_F(WindowRun, TheWindowOpensAtItsLastSizeAndKeepsIt) {
    if (!have_xvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::filesystem::path place = dir.path() / "prefs.db.window.json";
    std::ofstream(place) << R"({"width": 1000, "height": 600, "x": 40, "y": 30})";
    const Picture last = run("--assets " + fixture() + " --frames 3");
    EXPECT_EQ(last.width, 1000);
    EXPECT_EQ(last.height, 600);
    std::ifstream kept(place);
    const nlohmann::json v = nlohmann::json::parse(kept, nullptr, false);
    EXPECT_EQ(v.value("width", 0), 1000) << v.dump();
    EXPECT_EQ(v.value("height", 0), 600) << v.dump();

    std::ofstream(place) << R"({"width": 5, "height": "tall"})";
    const Picture fresh = run("--assets " + fixture() + " --frames 3");
    EXPECT_EQ(fresh.width, 1280);
    std::ifstream in(dir.path() / "out.txt");
    const std::string said{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(said.find("does not read as a size and a position"), std::string::npos) << said;
}

// The settings panel's display rows in the window: the driver's refusal of vsync shows on the
// panel, and a press on fullscreen or on smooth edges reaches the window at the next frame.
TEST_F(WindowRun, TheSettingsPanelShowsARefusedVsyncAndSetsFullscreenAndSmoothEdges) {
    if (!have_xvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string in = (dir.path() / "in.txt").string(), out = (dir.path() / "answers.txt").string(),
                      errors = (dir.path() / "errors.txt").string();
    std::ofstream(in) << R"({"cmd":"step","frames":3}
{"cmd":"click","object":"Canvas/MainMenu/Setting"}
{"cmd":"step","seconds":4}
{"cmd":"get","object":"Canvas/Settings/Vsync/Refused","property":"active"}
{"cmd":"click","object":"Canvas/Settings/Fullscreen/Change"}
{"cmd":"step","frames":2}
{"cmd":"click","object":"Canvas/Settings/Multisampling/Change"}
{"cmd":"step","frames":2}
{"cmd":"get","object":"Canvas/Settings/Multisampling/Change/Label","property":"text"}
{"cmd":"quit"}
)";
    const std::string cmd = testsupport::in_window(dir.path()) + std::string(SIRENHOUND_BINARY) +
                            " --automation --prefs " + (dir.path() / "prefs.db").string() + " --scene newsp < " + in +
                            " > " + out + " 2> " + errors;
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream answers(out), log(errors);
    std::vector<nlohmann::json> said;
    for (std::string line; std::getline(answers, line);) said.push_back(nlohmann::json::parse(line, nullptr, false));
    const std::string logged{std::istreambuf_iterator<char>(log), {}};
    ASSERT_EQ(said.size(), 10u) << logged;
    EXPECT_EQ(said[1]["clicked"], true) << said[1].dump();
    // The virtual X server's GL driver takes no swap interval.
    const bool refused = logged.find("vsync refused by the display's driver") != std::string::npos;
    EXPECT_EQ(said[3]["value"], refused) << said[3].dump();
    EXPECT_NE(logged.find("Window: fullscreen, vsync"), std::string::npos) << logged;
    // The software renderer starts with one sample a pixel.
    EXPECT_LT(logged.find("Window: 3D view drawn with one sample a pixel"),
              logged.find("Window: 3D view multisampled, 4 samples a pixel")) << logged;
    EXPECT_EQ(said[8]["value"], "ON") << said[8].dump();
}

// A display that is set but does not answer makes SDL fall back to a driver that shows nothing:
// the window run says why and stops, instead of playing unseen.
TEST_F(WindowRun, AVideoDriverThatShowsNothingIsRefused) {
    struct Case {
        const char* env;
        const char* driver;
    };
    for (const Case& c : {Case{"", "'offscreen'"}, Case{"SDL_VIDEODRIVER=dummy", "'dummy'"}}) {
        const std::string out = (dir.path() / "out.txt").string();
        const std::string cmd = "env -u WAYLAND_DISPLAY DISPLAY=:9753 " + std::string(c.env) + " " +
                                std::string(SIRENHOUND_BINARY) + " --prefs " + (dir.path() / "prefs.db").string() +
                                " --frames 3 > " + out + " 2>&1";
        const int status = std::system(cmd.c_str());
        std::ifstream in(out);
        const std::string said{std::istreambuf_iterator<char>(in), {}};
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << cmd << "\n" << said;
        EXPECT_NE(said.find(std::string(c.driver) + ", which shows nothing (DISPLAY=:9753"), std::string::npos) << said;
    }
}

}  // namespace
