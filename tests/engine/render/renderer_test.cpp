#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/render/camera.h"
#include "engine/render/flasher.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Color;
using engine::Material;
using engine::Renderer;

class RendererTest : public test_support::EngineFixture {
protected:
    // Taking the pointer by value leaves the caller its own reference, so a test can repaint the
    // material later.
    Renderer& renderer(const char* name, std::shared_ptr<Material> m) {
        auto& r = scene().create_object(name).add_component<Renderer>();
        r.set_shared_material(std::move(m));
        return r;
    }
};

TEST_F(RendererTest, SharedMaterialChangeShowsOnEveryUserAndAnOwnCopyOnOne) {
    auto body = Material::make("body", {1, 1, 1, 1});
    Renderer& truck = renderer("Truck", body);
    Renderer& garage_truck = renderer("GarageTruck", body);
    // The {} gives plain white, which the check on other below relies on.
    Renderer& other = renderer("Other", Material::make("other", {}));

    truck.shared_material()->color = {1, 0, 0, 1};  // painting the shared body
    EXPECT_EQ(garage_truck.shared_material()->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(other.shared_material()->color, (Color{1, 1, 1, 1}));

    Material& own = truck.material();  // the first call makes the copy
    own.color = {0, 0, 1, 1};
    // Further calls must return the same object, or the reference kept in own would go stale.
    EXPECT_EQ(&truck.material(), &own);
    EXPECT_EQ(truck.shared_material().get(), &own);
    EXPECT_EQ(garage_truck.shared_material()->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(body->color, (Color{1, 0, 0, 1}));

    // A later shared change no longer reaches the renderer with its own copy.
    body->color = {0, 1, 0, 1};
    EXPECT_EQ(truck.shared_material()->color, (Color{0, 0, 1, 1}));
    // Setting a shared material drops the copy.
    truck.set_shared_material(body);
    EXPECT_FALSE(truck.has_own_material());
    EXPECT_EQ(truck.shared_material(), body);
}

TEST_F(RendererTest, MaterialAndMeshFieldsNameSharedAssets) {
    test_support::PathContext ctx(scene());
    auto& r = scene().create_object("Box").add_component<Renderer>();
    ASSERT_EQ(engine::set_field(r, "material", "road", ctx), "");
    ASSERT_EQ(engine::set_field(r, "mesh", "truck0", ctx), "");
    EXPECT_EQ(r.shared_material(), engine::Assets::shared().find<Material>("road"));
    EXPECT_TRUE(r.visible());
    EXPECT_EQ(engine::set_field(r, "material", "rubber", ctx), "Renderer.material: no material named 'rubber'");
    EXPECT_EQ(engine::set_field(r, "mesh", 3, ctx), "Renderer.mesh: expected the name of a mesh, got number");

    // The scene's own assets come before the shared ones.
    auto local = Material::make("road", {});
    ctx.assets().add<Material>("road", local);
    ASSERT_EQ(engine::set_field(r, "material", "road", ctx), "");
    EXPECT_EQ(r.shared_material(), local);

    // A copy of the object draws with the shared asset its original started from.
    r.set_shared_material(engine::Assets::shared().find<Material>("road"));
    r.material().color = {1, 0, 0, 1};
    auto& copy = scene().instantiate(r.game_object());
    EXPECT_EQ(copy.get_component<Renderer>()->shared_material(), engine::Assets::shared().find<Material>("road"));
}

TEST_F(RendererTest, TheActiveCameraIsTheEnabledOneWithTheHighestDepth) {
    EXPECT_EQ(engine::Camera::active(eng.scenes()), nullptr);
    auto& menu = scene().create_object("MenuCam").add_component<engine::Camera>();
    auto& chase = scene().create_object("ChaseCam").add_component<engine::Camera>();
    // menu keeps its default depth, which is below 1, so chase wins while both are enabled.
    chase.depth = 1;
    EXPECT_EQ(engine::Camera::active(eng.scenes()), &chase);
    chase.game_object().set_active(false);
    EXPECT_EQ(engine::Camera::active(eng.scenes()), &menu);
    menu.set_enabled(false);
    EXPECT_EQ(engine::Camera::active(eng.scenes()), nullptr);
}

TEST_F(RendererTest, CameraProjectsWhatItFacesToTheScreenCentre) {
    auto& cam = scene().create_object("Cam").add_component<engine::Camera>();
    // The unrotated camera looks along +z, so a point at z 0 is 10 units ahead and lands at 640,
    // 360, half of 1280 x 720.
    cam.transform().set_position({0, 2, -10});
    const engine::Vec3 ahead = cam.world_to_screen({0, 2, 0});
    EXPECT_NEAR(ahead.x, 640, 1e-2);
    EXPECT_NEAR(ahead.y, 360, 1e-2);
    EXPECT_NEAR(ahead.z, 10, 1e-3);
    EXPECT_GT(cam.world_to_screen({1, 2, 0}).x, 640);  // +x is to the right
    EXPECT_LT(cam.world_to_screen({0, 2, -20}).z, 0);  // behind

    engine::Vec3 origin, dir;
    cam.screen_point_to_ray({640, 360}, origin, dir);
    EXPECT_NEAR(dir.z, 1, 1e-4);
}

// On a tall screen the camera takes its portrait field of view and shifts the picture (a model
// above the menus stacked under it); a press still finds what is drawn under it. A wide screen
// keeps its own.
TEST_F(RendererTest, ATallScreenTakesThePortraitViewAndShift) {
    auto& cam = scene().create_object("Cam").add_component<engine::Camera>();
    cam.transform().set_position({0, 2, -10});
    cam.fov = 50;
    cam.portrait_fov = 70;
    cam.portrait_shift = {0, 0.4f};
    EXPECT_NEAR(cam.world_to_screen({0, 2, 0}).y, 360, 1e-2);
    const float wide_side = cam.world_to_screen({1, 2, 0}).x - 640;
    engine::Screen::set_size(720, 1280);
    const engine::Vec3 ahead = cam.world_to_screen({0, 2, 0});
    EXPECT_NEAR(ahead.x, 360, 1e-2);
    EXPECT_NEAR(ahead.y, 640 + 0.4f * 640, 1e-2);
    // A metre to the side spans the pixels of a 70-degree view, not of a 50-degree one.
    EXPECT_NEAR(cam.world_to_screen({1, 2, 0}).x - 360, 640 / (10 * std::tan(glm::radians(35.f))), 0.05f);
    EXPECT_GT(wide_side, 0);
    engine::Vec3 origin, dir;
    cam.screen_point_to_ray({ahead.x, ahead.y}, origin, dir);
    EXPECT_NEAR(dir.z, 1, 1e-4);
    engine::Screen::set_size(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

}  // namespace

namespace {

// The light bar's lights take turns at its rate, and only the light whose turn it is glows.
TEST(FlasherTest, LightsTakeTurnsAtTheirRate) {
    engine::Flasher f;
    f.rate = 4;
    f.lights.resize(2);
    // At rate 4 a turn lasts 0.25 s: 0.26 * 4 = 1.04 falls in turn 1, and 10.3 * 4 = 41.2 in turn
    // 41, which with two lights is light 1 again.
    const struct {
        double at;
        size_t lit;
    } cases[] = {{0, 0}, {0.2, 0}, {0.26, 1}, {0.49, 1}, {0.5, 0}, {10.3, 1}};
    for (const auto& c : cases) EXPECT_EQ(f.lit_at(c.at), c.lit) << c.at;
    f.rate = 0;
    EXPECT_EQ(f.lit_at(3), 0u) << "no rate: the first stays lit";
}

}  // namespace
