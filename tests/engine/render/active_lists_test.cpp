// The scene's lists of active cameras, canvases and renderers follow every change of activity
// (the object or a parent shown and hidden, the component switched, destroyed, kept across a
// load), so the frame finds what it draws without walking the scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Camera;
using engine::Renderer;

class ActiveLists : public test_support::EngineFixture {
protected:
    bool listed(const Renderer& r, const engine::Scene& s) {
        const auto& list = Renderer::active_ones(s);
        return std::find(list.begin(), list.end(), &r) != list.end();
    }
};

TEST_F(ActiveLists, FollowActivityOfTheObjectItsParentsAndTheComponent) {
    auto& parent = scene().create_object("Yard");
    auto& a = scene().create_object("Gate", &parent).add_component<Renderer>();
    auto& b = scene().create_object("Fence", &parent).add_component<Renderer>();
    EXPECT_TRUE(listed(a, scene()) && listed(b, scene()));

    parent.set_active(false);
    EXPECT_TRUE(Renderer::active_ones(scene()).empty());
    parent.set_active(true);
    a.set_enabled(false);
    EXPECT_FALSE(listed(a, scene()));
    EXPECT_TRUE(listed(b, scene()));
    a.set_enabled(true);
    engine::GameObject::destroy(b.game_object());
    EXPECT_FALSE(listed(b, scene()));
    EXPECT_TRUE(listed(a, scene()));
    step();  // the destroyed object is freed and leaves no trace in the list
    ASSERT_EQ(Renderer::active_ones(scene()).size(), 1u);
    EXPECT_EQ(Renderer::active_ones(scene())[0], &a);
}

TEST_F(ActiveLists, AnObjectKeptAcrossALoadIsListedInTheKeptScene) {
    auto& kept = scene().create_object("Sky").add_component<Renderer>();
    auto& cam = scene().create_object("KeptCam").add_component<Camera>();
    eng.scenes().keep_across_loads(kept.game_object());
    eng.scenes().keep_across_loads(cam.game_object());
    eng.scenes().load_now(0);
    EXPECT_TRUE(listed(kept, eng.scenes().persistent()));
    EXPECT_TRUE(Renderer::active_ones(scene()).empty());
    EXPECT_EQ(Camera::active(eng.scenes()), &cam);
    // A camera of the current scene comes before a kept one.
    auto& level = scene().create_object("LevelCam").add_component<Camera>();
    EXPECT_EQ(Camera::active(eng.scenes()), &level);
}

TEST_F(ActiveLists, ATieBetweenCamerasGoesToTheFirstInSceneOrder) {
    auto& rig = scene().create_object("Rig");
    auto& late = scene().create_object("Late").add_component<Camera>();
    auto& early = scene().create_object("Early", &rig).add_component<Camera>();  // under an earlier root
    EXPECT_EQ(Camera::active(eng.scenes()), &early);
    early.set_enabled(false);
    early.set_enabled(true);  // listed again, after `late`: the order is still the scene's
    EXPECT_EQ(Camera::active(eng.scenes()), &early);
    late.depth = 1;
    EXPECT_EQ(Camera::active(eng.scenes()), &late);
}

}  // namespace
