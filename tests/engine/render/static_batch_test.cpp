// Scenery that shares a material and a cell is drawn as one mesh; anything that may move is
// drawn alone, and a batch whose member moves, hides or goes away gives way at once, then the
// rest merge again without it.
#include "engine/render/static_batch.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Renderer;
using engine::StaticBatches;

class StaticBatchTest : public test_support::EngineFixture {
protected:
    Renderer& piece(const char* name, const engine::Vec3& at, engine::GameObject* parent = nullptr,
                    std::shared_ptr<engine::Material> m = nullptr) {
        auto& obj = scene().create_object(name, parent);
        obj.transform().set_local_position(at);
        auto& r = obj.add_component<Renderer>();
        r.mesh = cube;
        r.set_shared_material(m ? m : concrete);
        return r;
    }
    // Draws `frames` frames' worth of sorting, as the window does once a frame.
    const StaticBatches::Frame& draw(int frames = 1) {
        const StaticBatches::Frame* f = nullptr;
        for (int i = 0; i < frames; ++i) f = &batches->sort(Renderer::active_ones(scene()));
        return *f;
    }
    static bool alone(const StaticBatches::Frame& f, const Renderer& r) {
        return std::find(f.single.begin(), f.single.end(), &r) != f.single.end();
    }
    static size_t merged(const StaticBatches::Frame& f) {
        size_t n = 0;
        for (const auto* b : f.batches) n += b->members;
        return n;
    }

    std::shared_ptr<engine::Mesh> cube = engine::Mesh::box("cube", {1, 1, 1});
    std::shared_ptr<engine::Material> concrete = engine::Material::make("concrete", {0.6f, 0.6f, 0.6f, 1});
    StaticBatches* batches = &scene().extension<StaticBatches>();
};

TEST_F(StaticBatchTest, SceneryMergesByMaterialAndCellAndWhatMayMoveStaysAlone) {
    auto rail = engine::Material::make("rail", {});
    auto glass = engine::Material::make("glass", {1, 1, 1, 0.5f});
    Renderer& a = piece("A", {1, 0, 1});
    Renderer& b = piece("B", {3, 0, 1});
    auto& yard = scene().create_object("Yard");
    yard.transform().set_position({0, 0, 4});
    Renderer& c = piece("C", {0, 0, 0}, &yard);  // placed by its parent
    Renderer& far = piece("Far", {StaticBatches::kCellSize * 3, 0, 0});
    Renderer& far_too = piece("FarToo", {StaticBatches::kCellSize * 3 + 2, 0, 0});
    Renderer& r1 = piece("Rail1", {1, 0, 2}, nullptr, rail);
    Renderer& r2 = piece("Rail2", {2, 0, 2}, nullptr, rail);
    Renderer& lone = piece("LoneRail", {StaticBatches::kCellSize * 5, 0, 0}, nullptr, rail);
    Renderer& pane1 = piece("Pane1", {1, 1, 1}, nullptr, glass);
    Renderer& pane2 = piece("Pane2", {1, 2, 1}, nullptr, glass);
    Renderer& brick = piece("Brick", {2, 0, 1});
    brick.game_object().add_component<engine::Rigidbody>();
    auto& rig = scene().create_object("Rig");
    rig.add_component<engine::Animator>();
    Renderer& arm = piece("Arm", {2, 0, 2}, &rig);

    const auto& first = draw();
    EXPECT_TRUE(first.batches.empty()) << "nothing merges before it has stood still";
    EXPECT_EQ(first.single.size(), 12u);

    const auto& f = draw(StaticBatches::kSettleFrames);
    ASSERT_EQ(f.batches.size(), 3u);  // concrete near the origin, concrete far away, the rails
    EXPECT_EQ(merged(f), 7u);
    for (const Renderer* r : {&a, &b, &c, &far, &far_too, &r1, &r2}) EXPECT_FALSE(alone(f, *r)) << r->game_object().name;
    for (const Renderer* r : {&lone, &pane1, &pane2, &brick, &arm}) EXPECT_TRUE(alone(f, *r)) << r->game_object().name;

    // The merged mesh is in world space: C's cube sits where its parent put it.
    const auto* near = *std::find_if(f.batches.begin(), f.batches.end(),
                                     [&](const auto* x) { return x->material == concrete && x->members == 3; });
    const auto& v = near->mesh->vertices;
    EXPECT_TRUE(std::any_of(v.begin(), v.end(), [](const engine::Vertex& x) {
        return glm::distance(x.position, engine::Vec3(0.5f, 0.5f, 4.5f)) < 1e-4f;
    }));
    EXPECT_EQ(v.size(), 3 * cube->vertices.size());
    EXPECT_FALSE(near->mesh->box_like);
}

TEST_F(StaticBatchTest, AMemberThatMovesHidesOrGoesBreaksItsBatchAndIsDrawnAloneFromThenOn) {
    struct Case {
        const char* what;
        void (*change)(Renderer&);
        bool drawn_after;
    };
    const Case cases[] = {
        {"moved", [](Renderer& r) { r.game_object().transform().set_position({1, 5, 1}); }, true},
        {"parent moved", [](Renderer& r) { r.game_object().parent()->transform().set_position({0, 1, 0}); }, true},
        {"own material", [](Renderer& r) { r.material().color = {1, 0, 0, 1}; }, true},
        {"new mesh", [](Renderer& r) { r.mesh = engine::Mesh::box("big", {2, 2, 2}); }, true},
        {"hidden", [](Renderer& r) { r.game_object().set_active(false); }, false},
        {"destroyed", [](Renderer& r) { engine::GameObject::destroy(r.game_object()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng.scenes().load_now(0);
        batches = &scene().extension<StaticBatches>();
        auto& holder = scene().create_object("Holder");
        Renderer& changing = piece("Changing", {0, 0, 0}, &holder);
        Renderer& b = piece("B", {2, 0, 0});
        Renderer& d = piece("D", {4, 0, 0});
        ASSERT_EQ(merged(draw(StaticBatches::kSettleFrames + 1)), 3u);

        c.change(changing);
        step();  // a destroyed object is freed at the end of the frame
        const auto& broken = draw();
        EXPECT_TRUE(broken.batches.empty());
        EXPECT_TRUE(alone(broken, b) && alone(broken, d));
        EXPECT_EQ(broken.single.size(), c.drawn_after ? 3u : 2u);

        const auto& again = draw(StaticBatches::kSettleFrames + 1);
        ASSERT_EQ(again.batches.size(), 1u);
        EXPECT_EQ(again.batches[0]->members, 2u);  // the rest, without it
        EXPECT_EQ(again.single.size(), c.drawn_after ? 1u : 0u);
        if (c.drawn_after) {
            EXPECT_TRUE(alone(again, changing));
        }
    }
}

// An area hidden whole (the police yard once the drive starts) keeps its batch for when it
// shows again; scenery of the same cell that shows meanwhile is merged on its own.
TEST_F(StaticBatchTest, ABatchHiddenWholeComesBackAsItWas) {
    auto& yard = scene().create_object("Yard");
    piece("Gate", {0, 0, 0}, &yard);
    piece("Fence", {2, 0, 0}, &yard);
    const auto& merged_once = draw(StaticBatches::kSettleFrames + 1);
    ASSERT_EQ(merged_once.batches.size(), 1u);
    const auto mesh = merged_once.batches[0]->mesh;

    yard.set_active(false);
    const auto& hidden = draw(StaticBatches::kSettleFrames + 1);
    EXPECT_TRUE(hidden.batches.empty() && hidden.single.empty());
    yard.set_active(true);
    const auto& back = draw();
    ASSERT_EQ(back.batches.size(), 1u);
    EXPECT_EQ(back.batches[0]->mesh, mesh);
    EXPECT_TRUE(back.single.empty());

    // Hidden again, while two more of the same cell show up: they merge without the yard's,
    // which merge again once the yard shows.
    yard.set_active(false);
    piece("Kerb", {4, 0, 0});
    piece("Post", {6, 0, 0});
    const auto& others = draw(StaticBatches::kSettleFrames + 1);
    ASSERT_EQ(others.batches.size(), 1u);
    EXPECT_EQ(others.batches[0]->members, 2u);
    yard.set_active(true);
    EXPECT_EQ(draw().single.size(), 2u);
    EXPECT_EQ(merged(draw(StaticBatches::kSettleFrames + 1)), 4u);
}

}  // namespace
