// The gameplay scene's controls on windows of every common shape: on screen, apart from each
// other, and never under an ad banner (the two small top banners always; the rectangle banner
// over the end panels, where it shows).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/automation/start_options.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/settings.h"
#include "engine/prefs/prefs.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/gameplay/hud_guidance.h"
#include "engine/ui/rect_transform.h"
#include "engine/vehicle/driving_controls.h"
#include "game/state/shared_state.h"
#include "tests/app/screen_boxes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ads = services::ads;
using engine::GameObject;
using testsupport::banner;
using testsupport::Box;
using testsupport::bounds_of;
using testsupport::controls_under;
using testsupport::overlap;
using engine::Vec2;

struct Shape {
    const char* name;
    int w, h;
};
const Shape kShapes[] = {{"16:9", 1280, 720}, {"4:3", 1024, 768}, {"19.5:9", 1560, 720}, {"portrait", 720, 1280},
                         {"large 16:9", 2560, 1440}};

class HudLayout : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::settings::load(std::string(SIRENHOUND_ASSETS_DIR) + "/settings.json", ""));
        engine::prefs::open((dir.path() / "prefs.db").string());
        app::StartOptions start;
        start.scene = "GamePlay";
        start.level = 3;
        ASSERT_EQ(app::automation::start_game(engine_, start), "");
        for (int i = 0; i < 5; ++i) engine_.run_frame(1.f / 60);
    }
    GameObject& find(const char* path) {
        GameObject* o = engine_.scenes().find_path(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }

    // Members are destroyed in reverse order, so the engine goes before the folder that holds its
    // store.
    testsupport::TempDir dir{"sirenhound-hud"};
    engine::Engine engine_;
};

TEST_F(HudLayout, ControlsStayOnScreenApartAndClearOfTheBanners) {
    GameObject& hud = find("Canvas/HUD");
    GameObject& pause_control = find("Canvas/PauseControl");
    GameObject& pause = find("Canvas/PauseControl/Pause");
    const char* panels[] = {"Canvas/PausePanel", "Canvas/FailPanel", "Canvas/CompletePanel", "Canvas/OfferPanel"};
    for (const Shape& s : kShapes) {
        engine::Screen::set_size(s.w, s.h);
        const Box top_left = banner("top-left banner", ads::BannerSize::Banner, ads::AdPosition::TopLeft, s.w, s.h);
        const Box top_right = banner("top-right banner", ads::BannerSize::Banner, ads::AdPosition::TopRight, s.w, s.h);
        const Box rectangle =
            banner("rectangle banner", ads::BannerSize::MediumRectangle, ads::AdPosition::BottomRight, s.w, s.h);
        auto check = [&](std::vector<GameObject*> roots, std::vector<Box> banners, const char* what) {
            std::vector<Box> controls;
            for (GameObject* root : roots) controls_under(*root, controls);
            ASSERT_FALSE(controls.empty()) << what;
            for (size_t i = 0; i < controls.size(); ++i) {
                const Box& c = controls[i];
                EXPECT_TRUE(c.min.x >= 0 && c.min.y >= 0 && c.max.x <= s.w && c.max.y <= s.h)
                    << s.name << ": " << c.name << " leaves the screen";
                for (const Box& b : banners) EXPECT_FALSE(overlap(c, b)) << s.name << ": " << c.name << " under the " << b.name;
                for (size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(overlap(c, controls[j])) << s.name << ": " << c.name << " meets " << controls[j].name;
            }
        };
        // The drive, in both steering modes, with the pause that sits beside the HUD.
        hud.set_active(true);
        pause.set_active(true);
        for (const char* mode : {"Canvas/HUD/SteerButtons", "Canvas/HUD/SteeringWheel"}) {
            find("Canvas/HUD/SteerButtons").set_active(false);
            find("Canvas/HUD/SteeringWheel").set_active(false);
            find(mode).set_active(true);
            check({&hud, &pause_control}, {top_left, top_right}, mode);
        }
        hud.set_active(false);
        pause.set_active(false);
        for (const char* path : panels) {
            GameObject& panel = find(path);
            panel.set_active(true);
            check({&panel}, {top_left, top_right, rectangle}, path);
            panel.set_active(false);
        }
    }
}

// Everything drawn under `root` (shown or not, so every state of it counts), but `root` itself
// and the parts named in `skip`.
void drawn_under(const GameObject& root, std::vector<Box>& out, const std::vector<std::string>& skip = {}) {
    for (size_t i = 0; i < root.child_count(); ++i) {
        const GameObject& c = *root.child(i);
        if (std::find(skip.begin(), skip.end(), c.name) != skip.end()) continue;
        if (const auto* rect = c.get_component<engine::RectTransform>(); rect && c.get_component<engine::Graphic>()) {
            Box b{c.path(), {}, {}};
            rect->screen_bounds(b.min, b.max);
            out.push_back(b);
        }
        drawn_under(c, out);
    }
}

// A panel over the live HUD (paused, or just won) covers the middle of the screen with its
// card over a dimming backdrop, and nothing of it (card, words, buttons, switches) lies over a
// HUD control or readout: those stay in sight, dimmed, around it. The arrow to the next
// checkpoint, the first drive's line of keys (gone after a few seconds) and the word a drift
// zone shows for a moment may go under the card.
TEST_F(HudLayout, PanelsKeepClearOfTheHudsControls) {
    struct Panel {
        const char* path;
        bool backdrop;  // the panel's own picture dims the whole screen
    } panels[] = {{"Canvas/PausePanel", true}, {"Canvas/CompletePanel", true}, {"Canvas/OfferPanel", true},
                  {"Canvas/NoConnection", false}, {"Canvas/FailPanel", true}};
    for (const Shape& s : kShapes) {
        engine::Screen::set_size(s.w, s.h);
        std::vector<Box> controls;
        drawn_under(find("Canvas/HUD"), controls, {"NextArrow", "KeysHint", "DriftCaption"});
        drawn_under(find("Canvas/PauseControl"), controls);
        ASSERT_FALSE(controls.empty());
        for (const Panel& p : panels) {
            GameObject& panel = find(p.path);
            std::vector<Box> pieces;
            if (!p.backdrop) pieces.push_back(bounds_of(panel));
            drawn_under(panel, pieces);
            ASSERT_FALSE(pieces.empty()) << p.path;
            for (const Box& piece : pieces)
                for (const Box& c : controls)
                    EXPECT_FALSE(overlap(piece, c)) << s.name << ": " << piece.name << " over " << c.name;
        }
    }
}

// The notice that progress can't be saved shows over the drive and the level's opening without
// hiding what they tell the player.
TEST_F(HudLayout, TheSaveNoticeIsClearOfTheGuidanceAndTheLevelTitle) {
    GameObject& strip = find("Notice/Strip");
    strip.set_active(true);
    find("Canvas/HUD").set_active(true);
    find("Canvas/SkipOverlay").set_active(true);
    const char* kept_clear[] = {"Canvas/HUD/GuidanceBar", "Canvas/HUD/NextArrow", "Canvas/HUD/Timer",
                                "Canvas/SkipOverlay/Title", "Canvas/SkipOverlay/Briefing"};
    for (const Shape& s : kShapes) {
        engine::Screen::set_size(s.w, s.h);
        const Box notice = bounds_of(strip);
        EXPECT_TRUE(notice.min.x >= 0 && notice.min.y >= 0 && notice.max.x <= s.w && notice.max.y <= s.h)
            << s.name << ": the notice leaves the screen";
        for (const char* path : kept_clear) EXPECT_FALSE(overlap(notice, bounds_of(find(path)))) << s.name << ": over " << path;
    }
}

}  // namespace

namespace {

std::string text_of(engine::Engine& e, const char* path) {
    const GameObject* o = e.scenes().find_path(path);
    const auto* t = o ? o->get_component<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
}

// The guidance counts the level's checkpoints as they are passed, and the complete panel
// sums the level up.
TEST_F(HudLayout, GuidanceCountsCheckpointsAndTheCompletePanelSumsUp) {
    find("Canvas/HUD").set_active(true);
    engine_.run_frame(1.f / 60);
    EXPECT_EQ(text_of(engine_, "Canvas/HUD/GuidanceBar/Level"), "LEVEL 3");
    EXPECT_EQ(text_of(engine_, "Canvas/HUD/GuidanceBar/LevelName"), "Lake Causeway");
    EXPECT_EQ(text_of(engine_, "Canvas/HUD/GuidanceBar/Checkpoints"), "0 / 5");
    EXPECT_EQ(text_of(engine_, "Canvas/HUD/Speedo/Speed"), "0");
    find("Levels/Level3/Checkpoint1").set_active(false);  // as the truck's trigger does
    find("Levels/Level3/Checkpoint2").set_active(false);
    // The bar's text is read after another frame has run, because the guidance takes up the hidden
    // checkpoints while the game updates.
    engine_.run_frame(1.f / 60);
    EXPECT_EQ(text_of(engine_, "Canvas/HUD/GuidanceBar/Checkpoints"), "2 / 5");
    EXPECT_TRUE(find("Canvas/HUD/NextArrow").active_self());

    engine::prefs::set_int("gamecoins", 1200);
    find("Canvas/CompletePanel").set_active(true);
    engine_.run_frame(1.f / 60);
    EXPECT_EQ(text_of(engine_, "Canvas/CompletePanel/CoinsWon"), "Coins won  +200");
    EXPECT_EQ(text_of(engine_, "Canvas/CompletePanel/Total"), "Total  1200");
    // rfind with position 0 can match at the very start alone, so this is a prefix test; the rest
    // of the time is left open.
    EXPECT_EQ(text_of(engine_, "Canvas/CompletePanel/TimeLeft").rfind("Time left  0", 0), 0u);
}

// Bearings are degrees relative to the truck's heading, positive to the right. With yaw 90 the
// truck faces +x, so a target towards +z lies at 0 - 90 = -90, and its height of 5 changes
// nothing. A target at the truck's own position gives 0.
TEST(HudGuidanceBearing, AnglesFromTheTrucksHeading) {
    engine::Engine e;
    e.scenes().set_build_list({{"B", [](engine::Scene&) { return std::string(); }}});
    // The truck needs a current scene to be created in, so an otherwise empty one is loaded first.
    e.scenes().load_now(0);
    GameObject& truck = e.scenes().current()->create_object("Truck");
    struct Case {
        float yaw;
        engine::Vec3 target;
        float bearing;
    } cases[] = {{0, {10, 0, 10}, 45}, {0, {-10, 0, 0}, -90}, {90, {0, 5, 10}, -90}, {0, {0, 0, 0}, 0}};
    for (const Case& c : cases) {
        truck.transform().set_rotation(engine::euler({0, c.yaw, 0}));
        EXPECT_NEAR(game::HudGuidance::bearing(truck.transform(), c.target), c.bearing, 1e-3f);
    }
}

}  // namespace
