// Every truck of the fleet seen by the slow-motion show's camera: the camera stands outside
// the body, the whole truck is in the picture, clear of the near plane and of the HUD's
// speedometer, and so is the road ahead of it.
#include "game/motion/show_framing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/truck_models.h"

namespace {

using engine::Vec3;

struct Box {
    Vec3 lo{1e9f}, hi{-1e9f};
    void add(const engine::Mesh& m) {
        lo = glm::min(lo, m.bounds().lo);
        hi = glm::max(hi, m.bounds().hi);
    }
};

TEST(ShowFraming, EveryTruckIsFramedFromOutsideWithTheRoadAhead) {
    const auto models = engine::make_truck_models();
    const struct {
        int width, height;
    } screens[] = {{1280, 720}, {1024, 768}, {720, 1280}};
    for (size_t i = 0; i < models.size(); ++i) {
        for (const auto& screen : screens) {
            SCOPED_TRACE("truck " + std::to_string(i) + " at " + std::to_string(screen.width) + "x" +
                         std::to_string(screen.height));
            engine::Engine eng;
            eng.scenes().set_build_list({{"Road", {}}});
            eng.scenes().load_now(0);
            engine::Screen::set_size(screen.width, screen.height);
            engine::Scene& s = *eng.scenes().current();
            engine::GameObject& truck = s.create_object("Truck");
            truck.transform().set_position({10, 0.2f, -30});
            truck.transform().set_rotation(engine::euler({0, 35, 0}));
            auto& body = truck.add_component<engine::Renderer>();
            body.mesh = models[i].body;
            engine::GameObject& holder = s.create_object("BodyCam", &truck);
            engine::GameObject& view = s.create_object("BodyView", &holder);
            view.set_active(false);
            auto& camera = view.add_component<engine::Camera>();
            camera.fov = 70;
            view.add_component<game::ShowFraming>().body = engine::weak(body);
            view.set_active(true);  // the show starts
            eng.run_frame(1.f / 60);

            Box size;
            size.add(*models[i].body);
            size.add(*models[i].trim);
            const engine::Mat4 placed = truck.transform().local_to_world();
            const Vec3 eye = glm::inverse(placed) * engine::Vec4(view.transform().position(), 1);
            const bool inside = glm::all(glm::greaterThan(eye, size.lo - 0.5f)) &&
                                glm::all(glm::lessThan(eye, size.hi + 0.5f));
            EXPECT_FALSE(inside) << "the camera is in the body";
            // Every corner of the truck in the picture, well past the near plane and above the
            // speedometer's strip at the bottom.
            const float bottom = 180.f * static_cast<float>(screen.height) / 720.f;
            for (int k = 0; k < 8; ++k) {
                const Vec3 corner{k & 1 ? size.hi.x : size.lo.x, k & 2 ? size.hi.y : size.lo.y,
                                  k & 4 ? size.hi.z : size.lo.z};
                const Vec3 at = camera.world_to_screen(Vec3(placed * engine::Vec4(corner, 1)));
                EXPECT_GT(at.z, camera.near_plane + 1) << "corner " << k;
                EXPECT_GE(at.x, 0) << "corner " << k;
                EXPECT_LE(at.x, static_cast<float>(screen.width)) << "corner " << k;
                EXPECT_GE(at.y, bottom * 0.5f) << "corner " << k;
                EXPECT_LE(at.y, static_cast<float>(screen.height)) << "corner " << k;
            }
            // The road 30 m ahead of the nose is in the picture too.
            const Vec3 ahead = camera.world_to_screen(Vec3(placed * engine::Vec4(0, 0, size.hi.z + 30, 1)));
            EXPECT_GT(ahead.z, 0);
            EXPECT_GE(ahead.x, 0);
            EXPECT_LE(ahead.x, static_cast<float>(screen.width));
            EXPECT_GE(ahead.y, bottom);
            EXPECT_LE(ahead.y, static_cast<float>(screen.height));
        }
    }
    engine::Screen::set_size(1280, 720);
}

}  // namespace
