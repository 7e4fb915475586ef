// The two menus' panels on a wide and a tall window: every control on screen, apart from the
// others and clear of the top banners; on a tall one stacked clear of the model, in text of a
// size to read; refusals that leave the names in view; locks that hide what they cover.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/automation/start_options.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/settings.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/app/screen_boxes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ads = services::ads;
using engine::GameObject;
using testsupport::Box;
using testsupport::bounds_of;
using testsupport::overlap;

struct Shape {
    const char* name;
    int w, h;
};
const Shape kShapes[] = {{"landscape", 1280, 720}, {"portrait", 720, 1280}};
constexpr float kReadable = 18;  // pixels: the smallest letters a phone's player reads at arm's length

// Panels shown together, by their paths under the menu's canvas.
using Panels = std::vector<std::string>;

class MenuLayout : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::settings::load(std::string(SIRENHOUND_ASSETS_DIR) + "/settings.json", ""));
        engine::prefs::open((dir.path() / "prefs.db").string());
    }
    void TearDown() override { engine::Screen::set_size(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight); }

    void open(const char* scene) {
        app::StartOptions start;
        start.scene = scene;
        ASSERT_EQ(app::automation::start_game(engine_, start), "");
        for (int i = 0; i < 3; ++i) engine_.run_frame(1.f / 60);
    }
    GameObject& find(const std::string& path) {
        GameObject* o = engine_.scenes().find_path(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Shows these panels of the canvas and hides the others, as the menu leaves them.
    void show_only(const Panels& panels) {
        GameObject& canvas = find("Canvas");
        for (size_t i = 0; i < canvas.child_count(); ++i) {
            GameObject& panel = *canvas.child(i);
            bool wanted = false;
            for (const std::string& p : panels) wanted = wanted || p == panel.name || p.rfind(panel.name + "/", 0) == 0;
            panel.set_active(wanted);
        }
        for (const std::string& p : panels) find("Canvas/" + p).set_active(true);
        engine_.run_frame(1.f / 60);
    }
    // The controls on show: on screen, apart, and out of the top banners.
    void check_controls(const Shape& s, const std::string& what) {
        std::vector<Box> controls;
        testsupport::controls_under(find("Canvas"), controls);
        ASSERT_FALSE(controls.empty()) << what;
        const Box banners[] = {
            testsupport::banner("top-left banner", ads::BannerSize::Banner, ads::AdPosition::TopLeft, s.w, s.h),
            testsupport::banner("top-right banner", ads::BannerSize::Banner, ads::AdPosition::TopRight, s.w, s.h)};
        for (size_t i = 0; i < controls.size(); ++i) {
            const Box& c = controls[i];
            EXPECT_TRUE(testsupport::on_screen(c, s.w, s.h)) << s.name << ", " << what << ": " << c.name << " leaves the screen";
            for (const Box& b : banners)
                EXPECT_FALSE(overlap(c, b)) << s.name << ", " << what << ": " << c.name << " under the " << b.name;
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(overlap(c, controls[j])) << s.name << ", " << what << ": " << c.name << " meets " << controls[j].name;
        }
    }

    testsupport::TempDir dir{"sirenhound-menus"};
    engine::Engine engine_;
};

TEST_F(MenuLayout, ControlsStayOnScreenApartAndClearOfTheTopBanners) {
    struct Case {
        const char* scene;
        std::vector<Panels> states;
    };
    const Case cases[] = {
        {"newsp", {{"MainMenu"}, {"Garage"}, {"Kennel"}, {"Paint"}, {"LevelSelect"}, {"Settings"}, {"QuitConfirm"}}},
        {"StageMenu", {{"MainPanel"}, {"StagePanel"}, {"PlayPanel"}, {"TruckPanel"}}},
    };
    for (const Case& c : cases) {
        open(c.scene);
        for (const Shape& s : kShapes) {
            engine::Screen::set_size(s.w, s.h);
            for (const Panels& state : c.states) {
                show_only(state);
                check_controls(s, std::string(c.scene) + " " + state.front());
            }
        }
    }
}

// Where a model of the showroom is drawn on the screen: the box round its visible parts.
Box drawn_box(const GameObject& model, const engine::Camera& camera) {
    Box box{model.name, engine::Vec2(INFINITY), engine::Vec2(-INFINITY)};
    auto add = [&](const GameObject& o, auto& self) -> void {
        if (!o.active_in_hierarchy()) return;
        if (const auto* r = o.get_component<engine::Renderer>(); r && r->visible()) {
            const engine::Vec3 lo = r->mesh->bounds_min(), hi = r->mesh->bounds_max();
            for (int corner = 0; corner < 8; ++corner) {
                const engine::Vec3 local(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
                const engine::Vec3 p = camera.world_to_screen(engine::Vec3(o.transform().local_to_world() * engine::Vec4(local, 1)));
                box.min = glm::min(box.min, engine::Vec2(p));
                box.max = glm::max(box.max, engine::Vec2(p));
            }
        }
        for (size_t i = 0; i < o.child_count(); ++i) self(*o.child(i), self);
    };
    add(model, add);
    return box;
}

// Texts on show under `root` with the pixels their letters are set at.
void texts_under(const GameObject& root, float scale, std::vector<std::pair<Box, float>>& out) {
    if (!root.active_in_hierarchy()) return;
    if (const auto* t = root.get_component<engine::Text>(); t && !t->text.empty())
        out.emplace_back(bounds_of(root), static_cast<float>(t->font_size) * scale);
    for (size_t i = 0; i < root.child_count(); ++i) texts_under(*root.child(i), scale, out);
}

// On a phone held upright the menus stack their buttons under the model, which stays whole on
// the screen, and set their words at a size to read.
TEST_F(MenuLayout, ATallScreenStacksTheMenusUnderTheModelInWordsToRead) {
    struct Case {
        const char* scene;
        Panels panels;
        const char* model;
    };
    const Case cases[] = {
        {"newsp", {"MainMenu"}, "Showroom/Cars/Truck0"},  {"newsp", {"Garage"}, "Showroom/Cars/Truck0"},
        {"newsp", {"Paint"}, "Showroom/Cars/Truck0"},     {"newsp", {"Kennel", "Kennel/Price0"}, "Showroom/Dogs/Dog0"},
        {"StageMenu", {"MainPanel"}, "Showroom/Dog"},     {"StageMenu", {"TruckPanel"}, "Showroom/Models/Model1"},
    };
    const Shape& tall = kShapes[1];
    const char* open_scene = "";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.panels.front());
        if (std::string(open_scene) != c.scene) open(open_scene = c.scene);
        engine::Screen::set_size(tall.w, tall.h);
        show_only(c.panels);
        GameObject& model = find(c.model);
        model.set_active(true);
        const engine::Camera* camera = engine::Camera::active(engine_.scenes());
        ASSERT_NE(camera, nullptr);
        const Box drawn = drawn_box(model, *camera);
        EXPECT_TRUE(testsupport::on_screen(drawn, tall.w, tall.h)) << "the model leaves the screen";
        EXPECT_LT(drawn.max.x - drawn.min.x, 0.8f * tall.w) << "the model fills the screen";
        std::vector<Box> controls;
        testsupport::controls_under(find("Canvas"), controls);
        for (const Box& control : controls)
            EXPECT_FALSE(overlap(control, drawn)) << control.name << " over the model, drawn from " << drawn.min.y << " to " << drawn.max.y;

        std::vector<std::pair<Box, float>> texts;
        texts_under(find("Canvas"), find("Canvas").get_component<engine::Canvas>()->scale_factor(), texts);
        ASSERT_FALSE(texts.empty());
        for (const auto& [box, pixels] : texts) {
            EXPECT_GE(pixels, kReadable) << box.name << " is set too small";
            EXPECT_TRUE(box.min.x >= 0 && box.max.x <= static_cast<float>(tall.w)) << box.name << " runs off the screen";
        }
        if (std::string(c.model) != "Showroom/Cars/Truck0") model.set_active(false);
    }
}

// The other screens a phone held upright shows have a tall layout too: the loading screen, the
// controls card, the drive's HUD with the level's opening, and the dog's controls, every word
// of them on the screen and at a size to read.
TEST_F(MenuLayout, ATallScreenLaysOutTheLoadingTheControlsCardAndTheHud) {
    const struct {
        const char* scene;
        Panels panels;  // none: as the scene opens
    } cases[] = {
        {"Loading", {}},
        {"newsp", {"Settings", "Settings/ControlsCard"}},
        {"GamePlay", {"HUD", "SkipOverlay", "PauseControl", "PauseControl/Pause"}},
        {"GamePlay", {"DogControls", "PauseControl", "PauseControl/Pause"}},
    };
    const Shape& tall = kShapes[1];
    const char* open_scene = "";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.panels.empty() ? "" : " " + c.panels.front()));
        if (std::string(open_scene) != c.scene) open(open_scene = c.scene);
        engine::Screen::set_size(tall.w, tall.h);
        if (!c.panels.empty()) show_only(c.panels);
        std::vector<std::pair<Box, float>> texts;
        texts_under(find("Canvas"), find("Canvas").get_component<engine::Canvas>()->scale_factor(), texts);
        ASSERT_FALSE(texts.empty());
        for (const auto& [box, pixels] : texts) {
            EXPECT_GE(pixels, kReadable) << box.name << " is set too small";
            EXPECT_TRUE(testsupport::on_screen(box, tall.w, tall.h)) << box.name << " runs off the screen";
        }
    }
}

// "Not enough coins" shows over the garage or kennel without hiding the name on show.
TEST_F(MenuLayout, TheRefusalLeavesTheNamesInView) {
    open("newsp");
    for (const Shape& s : kShapes) {
        engine::Screen::set_size(s.w, s.h);
        for (const char* shelf : {"Garage", "Kennel"}) {
            show_only({shelf, std::string(shelf) + "/Price0"});
            GameObject& notice = find(std::string("Canvas/") + shelf + "/NotEnoughCoins");
            notice.set_active(true);
            const Box refusal = bounds_of(notice);
            GameObject& panel = find(std::string("Canvas/") + shelf);
            int names = 0;
            for (size_t i = 0; i < panel.child_count(); ++i) {
                GameObject* name = panel.child(i)->find_child("Name");
                if (!name || !name->active_in_hierarchy()) continue;
                ++names;
                EXPECT_FALSE(overlap(refusal, bounds_of(*name))) << s.name << ": over " << name->path();
            }
            EXPECT_GT(names, 0) << shelf;
            notice.set_active(false);
        }
    }
}

// A stage's lock cover is opaque and covers its whole button: the number under it is not on
// offer yet.
TEST_F(MenuLayout, StageLocksHideTheirStages) {
    open("StageMenu");
    show_only({"StagePanel"});
    for (int n = 2; n <= 30; ++n) {
        const std::string stage = "Canvas/StagePanel/Stages/Stage" + std::to_string(n);
        GameObject& lock = find(stage + "/Lock");
        EXPECT_EQ(lock.get_component<engine::Image>()->color.a, 1.f) << n;
        const Box cover = bounds_of(lock), button = bounds_of(find(stage + "/Button"));
        EXPECT_TRUE(cover.min.x <= button.min.x && cover.min.y <= button.min.y && cover.max.x >= button.max.x &&
                    cover.max.y >= button.max.y)
            << n;
    }
}

}  // namespace
