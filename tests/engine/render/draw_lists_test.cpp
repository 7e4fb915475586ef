// What the 3D view draws, without a window: out of view is left out, opaque things go nearest
// first, see-through ones farthest first, water before its foam, still scenery as one batch, a
// mesh over cells of the ground only where it is in view, and shadows only near the eye.
#include "engine/render/draw_lists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/mesh_cells.h"
#include "engine/render/renderer.h"
#include "engine/render/sky_setting.h"
#include "engine/render/static_batch.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::DrawItem;
using engine::Material;
using engine::Renderer;

constexpr float kAspect = 16.f / 9;

class DrawListsTest : public test_support::EngineFixture {
protected:
    // The camera stands at the origin and looks along +z.
    DrawListsTest() { camera = &scene().create_object("Camera").add_component<engine::Camera>(); }

    Renderer& thing(const std::string& name, const engine::Vec3& at, std::shared_ptr<Material> m,
                    std::shared_ptr<engine::Mesh> mesh = nullptr) {
        auto& obj = scene().create_object(name);
        obj.transform().set_local_position(at);
        auto& r = obj.add_component<Renderer>();
        r.mesh = mesh ? mesh : cube;
        r.set_shared_material(std::move(m));
        return r;
    }
    static std::vector<float> depths(const std::vector<DrawItem>& items) {
        std::vector<float> out;
        for (const DrawItem& d : items) out.push_back(d.model[3].z);
        return out;
    }

    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::Mesh> cube = engine::Mesh::box("cube", {1, 1, 1});
    std::shared_ptr<Material> paint = Material::make("paint", {0.8f, 0.2f, 0.2f, 1});
    std::shared_ptr<Material> glass = Material::make("glass", {1, 1, 1, 0.5f});
};

TEST_F(DrawListsTest, WhatIsInViewGoesInDrawingOrderAndTheRestIsLeftOut) {
    auto water = Material::make("water", {});
    water->surface = engine::Surface::Water;
    auto foam = Material::make("foam", {});
    foam->surface = engine::Surface::Foam;
    thing("Far", {0, 0, 50}, paint);
    thing("Near", {0, 0, 10}, paint);
    thing("Behind", {0, 0, -20}, paint);
    thing("Aside", {200, 0, 10}, paint);
    thing("NearPane", {0, 0, 20}, glass);
    thing("FarPane", {0, 0, 40}, glass);
    thing("Foam", {0, 0, 15}, foam);
    thing("Lake", {0, 0, 30}, water);

    const engine::DrawLists lists = engine::collect(eng.scenes(), kAspect);
    EXPECT_EQ(lists.camera, camera);
    EXPECT_TRUE(lists.sky);
    EXPECT_EQ(depths(lists.opaque), (std::vector<float>{10, 50}));
    EXPECT_EQ(depths(lists.clear), (std::vector<float>{40, 20}));
    EXPECT_EQ(depths(lists.surfaces), (std::vector<float>{30, 15}));  // the water, then the foam over it
    EXPECT_EQ(lists.draws(), 6 + 2);
    for (const DrawItem& d : lists.opaque) EXPECT_EQ(d.count, static_cast<int>(cube->index_count()));

    // Without a sky the view starts from the camera's colour; without a camera there is nothing.
    camera->sky = false;
    EXPECT_EQ(engine::collect(eng.scenes(), kAspect).backdrop, camera->clear_color);
    camera->game_object().set_active(false);
    const engine::DrawLists none = engine::collect(eng.scenes(), kAspect);
    EXPECT_EQ(none.camera, nullptr);
    EXPECT_TRUE(none.empty());
}

// A place's own light holds while it shows, its sun where its angles put it; hidden, the
// daylight is back.
TEST_F(DrawListsTest, TheLightIsThatOfTheSkySettingShown) {
    EXPECT_EQ(engine::collect(eng.scenes(), kAspect).look, engine::sky_look());
    auto& dusk = scene().create_object("Dusk").add_component<engine::SkySetting>();
    dusk.horizon = {0.95f, 0.6f, 0.4f, 1};
    dusk.sun_elevation = 30;
    dusk.sun_azimuth = 90;
    const engine::DrawLists lists = engine::collect(eng.scenes(), kAspect);
    EXPECT_EQ(lists.look.horizon, dusk.horizon);
    EXPECT_EQ(lists.backdrop, dusk.horizon);
    EXPECT_NEAR(lists.look.to_sun.x, std::cos(glm::radians(30.f)), 1e-5);
    EXPECT_NEAR(lists.look.to_sun.y, 0.5f, 1e-5);
    EXPECT_NEAR(lists.look.to_sun.z, 0, 1e-5);
    dusk.game_object().set_active(false);
    EXPECT_EQ(engine::collect(eng.scenes(), kAspect).look, engine::sky_look());
}

TEST_F(DrawListsTest, StillSceneryIsDrawnAsOneBatchAndShadowsFallOnlyNearTheEye) {
    thing("Left", {1, 0, 10}, paint);
    thing("Right", {3, 0, 10}, paint);  // in one cell of the ground with it
    std::vector<std::string> asked;
    const engine::ShadowProbe probe = [&](const engine::GameObject& obj, const engine::Mesh&) {
        asked.push_back(obj.name);
        return std::optional<engine::BlobShadow>(engine::BlobShadow{engine::Mat4(1), 0.5f});
    };
    const engine::DrawLists first = engine::collect(eng.scenes(), kAspect, probe);
    EXPECT_EQ(first.opaque.size(), 2u) << "nothing merges before it has stood still";
    EXPECT_EQ(first.shadows.size(), 2u);

    engine::DrawLists settled;
    for (int i = 0; i < engine::StaticBatches::kSettleFrames; ++i) settled = engine::collect(eng.scenes(), kAspect);
    ASSERT_EQ(settled.opaque.size(), 1u);
    EXPECT_EQ(settled.opaque[0].count, 2 * static_cast<int>(cube->index_count()));
    EXPECT_EQ(settled.opaque[0].model, engine::Mat4(1));  // a batch is in world space

    // A body beyond the shadows' reach is drawn, but nobody asks where its shadow falls.
    asked.clear();
    thing("Distant", {0, 0, engine::kShadowReach + 50}, glass);
    const engine::DrawLists later = engine::collect(eng.scenes(), kAspect, probe);
    EXPECT_EQ(later.clear.size(), 1u);
    EXPECT_TRUE(asked.empty());
}

TEST_F(DrawListsTest, AMeshOverCellsIsDrawnOnlyWhereItsCellsAreInView) {
    auto ground = engine::Mesh::grid("ground", 2000, 2000, 40);
    engine::split_into_cells(*ground, engine::kGroundCellSize);
    ASSERT_GT(ground->parts.size(), 100u);
    thing("Ground", {0, -2, 0}, paint, ground);

    const engine::DrawLists lists = engine::collect(eng.scenes(), kAspect);
    ASSERT_FALSE(lists.opaque.empty());
    int drawn = 0;
    for (const DrawItem& d : lists.opaque) {
        EXPECT_GE(d.first, 0);
        EXPECT_LE(d.first + d.count, static_cast<int>(ground->index_count()));
        drawn += d.count;
    }
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, static_cast<int>(ground->index_count()) / 2) << "the cells behind the eye were drawn";
    EXPECT_LT(lists.opaque.size(), ground->parts.size()) << "cells next to each other are one run";
}

}  // namespace
