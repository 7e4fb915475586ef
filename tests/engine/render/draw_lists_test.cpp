// What the 3D view draws, without a window: out of view is left out, opaque things go nearest
// first (grounds last) with repeats of a small mesh as one draw, see-through ones farthest
// first, water before its foam, still scenery as one batch, a mesh over cells of the ground only where it is in view, and shadows only near the eye.
#include "engine/render/draw_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_cells.h"
#include "engine/render/renderer.h"
#include "engine/render/repeat_batch.h"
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
    thing("Far", {0, 0, 50}, Material::make("other paint", {0.2f, 0.8f, 0.2f, 1}));
    thing("Near", {0, 0, 10}, paint);
    thing("Behind", {0, 0, -20}, paint);
    thing("Aside", {200, 0, 10}, paint);
    thing("NearPane", {0, 0, 20}, glass);
    thing("FarPane", {0, 0, 40}, glass);
    thing("Foam", {0, 0, 15}, foam);
    thing("Lake", {0, 0, 30}, water);
    auto yard = Material::make("yard", {0.5f, 0.5f, 0.5f, 1});
    yard->ground = engine::Ground::Asphalt;
    thing("Yard", {0, 0, 5}, yard);  // after everything that could hide it, however near

    const engine::DrawLists lists = engine::collect(eng.scenes(), kAspect);
    EXPECT_EQ(lists.camera, camera);
    EXPECT_TRUE(lists.sky);
    EXPECT_EQ(depths(lists.opaque), (std::vector<float>{10, 50, 5}));
    EXPECT_EQ(depths(lists.clear), (std::vector<float>{40, 20}));
    EXPECT_EQ(depths(lists.surfaces), (std::vector<float>{30, 15}));  // the water, then the foam over it
    EXPECT_EQ(lists.draws(), 7 + 2);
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
    ASSERT_EQ(first.opaque.size(), 1u) << "repeats are one draw";
    EXPECT_EQ(first.opaque[0].mesh->name, "cube repeats") << "nothing merges before it has stood still";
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
    // (The batch's own baked shadows may lie in the blended list too.)
    EXPECT_EQ(std::count_if(later.clear.begin(), later.clear.end(),
                            [&](const engine::DrawItem& d) { return d.material == glass.get(); }),
              1);
    EXPECT_TRUE(asked.empty());
}

// A wall of bricks that the truck knocks down: every brick of one mesh and material is one
// draw, merged where each is this frame; made again only when one moved, showed or hid.
TEST_F(DrawListsTest, RepeatsOfASmallMeshInAMaterialAreOneDrawWhereEachIsNow) {
    // Bodies: they may move, so no static batch takes them.
    auto body = [&](const std::string& name, const engine::Vec3& at, std::shared_ptr<engine::Mesh> mesh = nullptr) {
        Renderer& r = thing(name, at, paint, std::move(mesh));
        r.game_object().add_component<engine::Rigidbody>();
        return &r.game_object();
    };
    std::vector<engine::GameObject*> bricks;
    for (float z : {30.f, 10.f, 20.f}) bricks.push_back(body("Brick", {0, 0, z}));
    thing("Crate", {2, 0, 15}, glass);                           // see-through: drawn alone
    body("Beam", {0, 0, 25}, engine::Mesh::box("beam", {4, 1, 1}));  // another mesh
    auto big = engine::Mesh::grid("big", 10, 10, 50);
    ASSERT_GT(big->vertex_count(), engine::RepeatBatches::kMaxVertices);
    body("Big1", {-3, 0, 40}, big);
    body("Big2", {3, 0, 40}, big);  // too big to merge each frame
    auto lists = [&] { return engine::collect(eng.scenes(), kAspect); };
    auto centres = [](const DrawItem& d) {
        std::vector<engine::Vec3> out;
        const auto& v = d.mesh->vertices;
        for (size_t i = 0; i + 24 <= v.size(); i += 24) {
            engine::Vec3 sum{0};
            for (size_t k = i; k < i + 24; ++k) sum += v[k].position;
            out.push_back(sum / 24.f);
        }
        return out;
    };
    for (int i = 0; i < engine::StaticBatches::kSettleFrames + 1; ++i) lists();
    auto now = lists();
    ASSERT_EQ(now.opaque.size(), 4u);
    const DrawItem wall = now.opaque[0];
    EXPECT_EQ(wall.model, engine::Mat4(1));
    EXPECT_FLOAT_EQ(wall.distance, 10);  // its nearest brick's
    EXPECT_EQ(centres(wall), (std::vector<engine::Vec3>{{0, 0, 30}, {0, 0, 10}, {0, 0, 20}}));
    EXPECT_EQ(wall.count, 3 * static_cast<int>(cube->index_count()));
    EXPECT_EQ(now.opaque[1].mesh->name, "beam");
    EXPECT_EQ(now.opaque[2].mesh, big);
    EXPECT_EQ(now.clear.size(), 1u);
    EXPECT_EQ(lists().opaque[0].mesh, wall.mesh) << "made again though nothing moved";

    bricks[0]->transform().set_position({0, 4, 12});  // knocked off the wall
    bricks[2]->set_active(false);
    now = lists();
    EXPECT_NE(now.opaque[0].mesh, wall.mesh);
    EXPECT_EQ(centres(now.opaque[0]), (std::vector<engine::Vec3>{{0, 4, 12}, {0, 0, 10}}));
    bricks[1]->transform().set_position({0, 0, -40});  // behind the eye: out of view
    now = lists();
    EXPECT_EQ(now.opaque[0].mesh, cube) << "a mesh drawn once is drawn as it is";
    EXPECT_EQ(now.opaque[0].model[3].y, 4);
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

TEST_F(DrawListsTest, CellsBeyondTheFineDetailsReachAreDrawnWithTheirFarDetail) {
    // Along the view: a post with a fine rail beside it and a coarse stand-in for the rail, one
    // a cell, from near the eye to well beyond the reach.
    engine::MeshBuilder b("posts");
    const float reach = engine::kFineDetailReach;
    const std::vector<float> at = {20, reach + 200, reach + 320, reach + 440};
    for (const float z : at) {
        b.add(*engine::Mesh::box("post", {1, 4, 1}), engine::Vec3(0, 0, z));
        const engine::DetailScope near(b, engine::Detail::Near);
        b.add(*engine::Mesh::box("rail", {0.1f, 0.1f, 4}), engine::Vec3(1, 0, z));
        const engine::DetailScope far(b, engine::Detail::Far);
        b.add(*engine::Mesh::box("stand-in", {0.3f, 0.3f, 4}), engine::Vec3(1, 0, z));
    }
    auto posts = b.build();
    engine::split_into_cells(*posts, engine::kGroundCellSize);
    thing("Posts", {0, 0, 0}, paint, posts);

    const engine::DrawLists lists = engine::collect(eng.scenes(), kAspect);
    const int box = static_cast<int>(cube->index_count());
    ASSERT_EQ(lists.opaque.size(), 2u) << "the near cell, and the far cells as one run";
    EXPECT_EQ(lists.opaque[0].count, 2 * box) << "the post and its rail";
    EXPECT_EQ(lists.opaque[1].count, 3 * 2 * box) << "three posts and their stand-ins";
}

}  // namespace
