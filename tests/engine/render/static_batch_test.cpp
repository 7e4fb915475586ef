// Scenery drawn alike in one area is drawn as one mesh; anything that may move is
// drawn alone, and a batch whose member moves, hides or goes away gives way at once, then the
// rest merge again without it.
#include "engine/render/static_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/assets.h"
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

TEST_F(StaticBatchTest, SceneryDrawnAlikeMergesByAreaAndWhatMayMoveStaysAlone) {
    auto rail = engine::Material::make("rail", {0.2f, 0.4f, 0.8f, 1});
    auto brick_red = engine::Material::make("brick", {0.7f, 0.2f, 0.1f, 1});
    auto glass = engine::Material::make("glass", {1, 1, 1, 0.5f});
    auto bright = engine::Material::make("bright", {1.5f, 1, 1, 1});
    auto water = engine::Material::make("water", {0.1f, 0.3f, 0.5f, 1});
    water->surface = engine::Surface::Water;
    auto grass = engine::Material::make("grass", {0.3f, 0.6f, 0.2f, 1});
    grass->ground = engine::Ground::Grass;
    auto tiles = engine::Material::make("tiles", {}, std::make_shared<engine::Texture>());
    constexpr float kArea = StaticBatches::kCellSize * StaticBatches::kAreaCells;

    auto& place = scene().create_object("Place");
    place.transform().set_position({0, 0, 10});
    Renderer& a = piece("A", {1, 0, 1});
    Renderer& c = piece("C", {0, 0, 0}, &place);  // placed by its parent, of another part of the scene
    Renderer& d = piece("D", {3, 0, 0}, &place);
    Renderer& r1 = piece("Rail1", {1, 0, 4}, nullptr, rail);
    Renderer& r2 = piece("Rail2", {kArea - 2, 0, 4}, nullptr, rail);  // another cell of the same area
    Renderer& far = piece("Far", {kArea * 3, 0, 0});
    Renderer& far_too = piece("FarToo", {kArea * 3 + 2, 0, 0}, nullptr, brick_red);
    Renderer& lone = piece("LoneRail", {kArea * 5, 0, 0}, nullptr, rail);
    Renderer& pane1 = piece("Pane1", {22, 0, 1}, nullptr, glass);
    Renderer& pane2 = piece("Pane2", {22, 0, 4}, nullptr, glass);
    Renderer& hot1 = piece("Hot1", {4, 0, 1}, nullptr, bright);  // too bright to bake: its own batch
    Renderer& hot2 = piece("Hot2", {4, 0, 4}, nullptr, bright);
    Renderer& lake1 = piece("Lake1", {7, 0, 1}, nullptr, water);
    Renderer& lake2 = piece("Lake2", {7, 0, 4}, nullptr, water);
    Renderer& field1 = piece("Field1", {10, 0, 1}, nullptr, grass);
    Renderer& field2 = piece("Field2", {10, 0, 4}, nullptr, grass);
    Renderer& tile1 = piece("Tile1", {13, 0, 1}, nullptr, tiles);
    Renderer& tile2 = piece("Tile2", {13, 0, 4}, nullptr, tiles);
    Renderer& brick = piece("Brick", {16, 0, 1});
    brick.game_object().add_component<engine::Rigidbody>();
    auto& rig = scene().create_object("Rig");
    rig.add_component<engine::Animator>();
    Renderer& arm = piece("Arm", {16, 0, 4}, &rig);
    Renderer& spread = piece("Spread", {19, 0, 1});  // already split into cells, as a prop set is
    spread.mesh = engine::Mesh::box("spread", {1, 1, 1});
    spread.mesh->parts.push_back({{0, 36}, {0, 36}, {}});
    Renderer& spread_too = piece("SpreadToo", {19, 0, 4});
    spread_too.mesh = spread.mesh;

    const auto& first = draw();
    EXPECT_TRUE(first.batches.empty()) << "nothing merges before it has stood still";
    EXPECT_EQ(first.single.size(), 22u);

    const auto& f = draw(StaticBatches::kSettleFrames);
    auto batch_of = [&](const Renderer& r) -> const engine::StaticBatch* {
        for (const auto* b : f.batches) {
            const auto& v = b->mesh->vertices;
            const engine::Vec3 centre = engine::Vec3(r.game_object().transform().local_to_world()[3]);
            if (std::any_of(v.begin(), v.end(), [&](const auto& x) { return glm::distance(x.position, centre) < 0.9f; }))
                return b;
        }
        return nullptr;
    };
    // Flat colours of one area and part merge whatever their material; the rest by what they are drawn with.
    const std::vector<std::vector<const Renderer*>> together = {
        {&a, &r1, &r2}, {&c, &d}, {&far, &far_too}, {&hot1, &hot2}, {&lake1, &lake2}, {&field1, &field2}, {&tile1, &tile2}};
    ASSERT_EQ(f.batches.size(), together.size());
    for (const auto& group : together) {
        const auto* b = batch_of(*group.front());
        ASSERT_TRUE(b) << group.front()->game_object().name;
        EXPECT_EQ(b->members, group.size()) << group.front()->game_object().name;
        for (const Renderer* r : group) EXPECT_EQ(batch_of(*r), b) << r->game_object().name;
    }
    for (const Renderer* r : {&lone, &pane1, &pane2, &brick, &arm, &spread, &spread_too})
        EXPECT_TRUE(alone(f, *r)) << r->game_object().name;

    // Baked: a plain white material over each member's colour in its vertices; the ground kind
    // and the texture are kept. What cannot be baked keeps its material.
    const auto* flat = batch_of(a);
    EXPECT_EQ(flat->material->color, engine::Color{});
    const auto& v = flat->mesh->vertices;
    for (const auto& [r, colour] : {std::pair{&a, concrete->color}, {&r1, rail->color}}) {
        const engine::Vec3 centre = engine::Vec3(r->game_object().transform().local_to_world()[3]);
        for (const auto& x : v) {
            if (glm::distance(x.position, centre) < 0.9f) {
                EXPECT_EQ(x.color, colour) << r->game_object().name;
            }
        }
    }
    EXPECT_EQ(batch_of(field1)->material->ground, engine::Ground::Grass);
    EXPECT_EQ(batch_of(tile1)->material->main_texture, tiles->main_texture);
    EXPECT_EQ(batch_of(hot1)->material, bright);
    EXPECT_EQ(batch_of(lake1)->material, water);

    // In world space (C's cube sits where its parent put it), split into the ground's cells.
    const auto& placed = batch_of(c)->mesh->vertices;
    EXPECT_TRUE(std::any_of(placed.begin(), placed.end(), [](const engine::Vertex& x) {
        return glm::distance(x.position, engine::Vec3(0.5f, 0.5f, 10.5f)) < 1e-4f;
    }));
    EXPECT_EQ(placed.size(), 2 * cube->vertices.size());
    EXPECT_FALSE(flat->mesh->box_like);
    EXPECT_EQ(flat->mesh->parts.size(), 2u);  // A and Rail1's cell, Rail2's
}

TEST_F(StaticBatchTest, AMemberThatMovesHidesOrGoesBreaksItsBatchAndIsDrawnAloneFromThenOn) {
    struct Case {
        const char* what;
        void (*change)(Renderer&);
        bool drawn_after;
        bool own_material_first = false;
    };
    const Case cases[] = {
        {"moved", [](Renderer& r) { r.game_object().transform().set_position({1, 5, 1}); }, true},
        {"parent moved", [](Renderer& r) { r.game_object().parent()->transform().set_position({0, 1, 0}); }, true},
        {"own material", [](Renderer& r) { r.material().color = {1, 0, 0, 1}; }, true},
        // Its own copy made before it merged (a script's), painted over later: the batch holds its old colour.
        {"own material recoloured", [](Renderer& r) { r.material().color = {1, 0, 0, 1}; }, true, true},
        {"new mesh", [](Renderer& r) { r.mesh = engine::Mesh::box("big", {2, 2, 2}); }, true},
        {"hidden", [](Renderer& r) { r.game_object().set_active(false); }, false},
        {"destroyed", [](Renderer& r) { engine::GameObject::destroy(r.game_object()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng.scenes().load_now(0);
        batches = &scene().extension<StaticBatches>();
        auto& level = scene().create_object("Level");
        auto& holder = scene().create_object("Holder", &level);
        Renderer& changing = piece("Changing", {0, 0, 0}, &holder);
        if (c.own_material_first) changing.material();
        Renderer& b = piece("B", {2, 0, 0}, &level);
        Renderer& d = piece("D", {4, 0, 0}, &level);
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
// shows again; scenery of the same area that shows meanwhile is merged on its own.
TEST_F(StaticBatchTest, ABatchHiddenWholeComesBackAsItWas) {
    auto& level = scene().create_object("Level");
    auto& yard = scene().create_object("Yard", &level);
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
    piece("Kerb", {4, 0, 0}, &level);
    piece("Post", {6, 0, 0}, &level);
    const auto& others = draw(StaticBatches::kSettleFrames + 1);
    ASSERT_EQ(others.batches.size(), 1u);
    EXPECT_EQ(others.batches[0]->members, 2u);
    yard.set_active(true);
    EXPECT_EQ(draw().single.size(), 2u);
    EXPECT_EQ(merged(draw(StaticBatches::kSettleFrames + 1)), 4u);
}

}  // namespace

// The boxes of a batch that stand on the ground lie on their baked shadows; a box high up, one
// hidden, the ground itself cast none, and a box that moves off takes its shadow with it.
TEST_F(StaticBatchTest, BoxesOnTheGroundBakeTheirShadowsWithTheirBatch) {
    engine::ensure_builtin_render_assets(engine::Assets::shared());
    auto grass = engine::Material::make("grass", {0.3f, 0.6f, 0.2f, 1});
    grass->ground = engine::Ground::Grass;
    Renderer& crate = piece("Crate", {0, 0.5f, 0});
    piece("Barrier", {0, 0.5f, 8});
    piece("Sign", {8, 5, 0});  // its foot 4.5 up
    piece("Hidden", {-8, 0.5f, 0}).game_object().set_active(false);
    piece("Field1", {0, -0.5f, 20}, nullptr, grass);
    piece("Field2", {4, -0.5f, 20}, nullptr, grass);

    // Whether some shadow of the batches lies within 1.5 of (x, z).
    auto shaded = [](const StaticBatches::Frame& f, float x, float z) {
        for (const auto* b : f.batches)
            if (b->shadows)
                for (const engine::Vertex& v : b->shadows->vertices)
                    if (std::abs(v.position.x - x) < 1.5f && std::abs(v.position.z - z) < 1.5f) return true;
        return false;
    };
    const auto& f = draw(StaticBatches::kSettleFrames + 1);
    ASSERT_EQ(merged(f), 5u);
    for (const auto* b : f.batches) {
        EXPECT_EQ(b->shadows != nullptr, b->material->ground == engine::Ground::None);
        if (b->shadows) {
            EXPECT_EQ(b->shadow_material->color.a, engine::kShadowAlpha);
        }
    }
    EXPECT_TRUE(shaded(f, 0, 0));
    EXPECT_TRUE(shaded(f, 0, 8));
    EXPECT_FALSE(shaded(f, 8, 0));
    EXPECT_FALSE(shaded(f, -8, 0));
    EXPECT_FALSE(shaded(f, 0, 20) || shaded(f, 4, 20));

    crate.game_object().transform().set_position({0, 0.5f, -4});
    const auto& after = draw(StaticBatches::kSettleFrames + 1);
    EXPECT_TRUE(alone(after, crate));
    EXPECT_TRUE(shaded(after, 0, 8));
    EXPECT_FALSE(shaded(after, 0, 0) || shaded(after, 0, -4));
}
