#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include "engine/content/scene_assets.h"
#include "engine/render/car_models.h"
#include "engine/render/dog_models.h"
#include "engine/render/material.h"
#include "engine/render/prop_models.h"
#include "engine/render/road_mesh.h"
#include "engine/render/texture.h"
#include "engine/render/truck_models.h"

namespace {

using engine::Mesh;
using engine::Vec3;

// Every triangle indexes real vertices, has an area, and turns its front the way its vertex
// normals point; for convex shapes the front also faces away from the centre.
void expect_well_formed(const Mesh& m, bool convex) {
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    const Vec3 centre = (m.bounds_min() + m.bounds_max()) * 0.5f;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        ASSERT_LT(m.indices[i], m.vertices.size());
        ASSERT_LT(m.indices[i + 1], m.vertices.size());
        ASSERT_LT(m.indices[i + 2], m.vertices.size());
        const auto& a = m.vertices[m.indices[i]];
        const auto& b = m.vertices[m.indices[i + 1]];
        const auto& c = m.vertices[m.indices[i + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::length(face), 0) << "triangle " << i / 3 << " has no area";
        EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << i / 3 << " is inside out";
        if (convex) {
            const Vec3 mid = (a.position + b.position + c.position) / 3.f;
            EXPECT_GE(glm::dot(face, mid - centre), -1e-6f) << "triangle " << i / 3 << " faces inwards";
        }
    }
    for (const auto& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1, 1e-4);
}

TEST(MeshTest, PrimitivesAndModelsAreWellFormed) {
    struct Case {
        std::shared_ptr<Mesh> mesh;
        bool convex;
    };
    const Case cases[] = {
        {Mesh::box("box", {1, 2, 3}), true},         {Mesh::cylinder("cylinder", 0.5f, 2), true},
        {Mesh::sphere("sphere", 1), true},            {Mesh::plane("plane", 4, 4), false},
        {Mesh::ramp("ramp", 2, 1, 4), true},
        {Mesh::grid("grid", 6, 4, 3), false},
        {engine::make_dog_mesh(), false},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    for (int breed = 0; breed < engine::kDogBreeds; ++breed) {
        all.push_back({engine::make_dog_model(breed), false});
        for (auto part : {engine::DogPart::Body, engine::DogPart::Head, engine::DogPart::Tail, engine::DogPart::Leg})
            all.push_back({engine::make_dog_part(breed, part), false});
    }
    for (auto* models : {engine::make_truck_models, engine::make_car_models})
        for (const auto& vehicle : models())
            for (const auto& mesh : {vehicle.body, vehicle.trim, vehicle.wheel}) all.push_back({mesh, false});
    // A side outline drawn across x is convex when the outline is, whichever way it winds.
    const std::vector<engine::Vec2> nose{{0, 0}, {2, 0}, {2.2f, 0.5f}, {1, 1}, {0, 1}};
    all.push_back({engine::vehicle_parts::extruded(nose, 1.5f), true});
    all.push_back({engine::vehicle_parts::extruded({nose.rbegin(), nose.rend()}, 1.5f), true});
    for (const Case& c : all) {
        SCOPED_TRACE(c.mesh->name);
        expect_well_formed(*c.mesh, c.convex);
    }
    EXPECT_EQ(Mesh::box("b", {1, 2, 3})->bounds_max(), Vec3(0.5f, 1, 1.5f));
    EXPECT_FLOAT_EQ(Mesh::ramp("r", 2, 1, 4)->bounds_max().y, 1);
    // The vehicles' bodies stand over the ground (their wheels reach it) with their nose along +z.
    for (auto* models : {engine::make_truck_models, engine::make_car_models})
        for (const auto& vehicle : models()) {
            SCOPED_TRACE(vehicle.body->name);
            const Vec3 lo = vehicle.body->bounds_min(), hi = vehicle.body->bounds_max();
            EXPECT_GE(lo.y, 0);
            EXPECT_GT(hi.z - lo.z, 1.8f * (hi.x - lo.x));
        }
}

// A wide ground's grid shares each corner between its cells (lit once, not four times), covers
// its whole size and repeats its texture once a cell, as a plane does.
TEST(MeshTest, GridSharesCornersAndRepeatsItsTextureOnceACell) {
    auto g = Mesh::grid("grid", 6, 4, 3);
    EXPECT_EQ(g->vertices.size(), 16u);
    EXPECT_EQ(g->indices.size(), 3u * 3u * 6u);
    EXPECT_EQ(g->bounds_min(), Vec3(-3, 0, -2));
    EXPECT_EQ(g->bounds_max(), Vec3(3, 0, 2));
    for (size_t i = 0; i < g->indices.size(); i += 6) {
        // Each cell's texture coordinates span one unit, whole numbers at its corners.
        engine::Vec2 lo(1e9f), hi(-1e9f);
        for (size_t k = i; k < i + 6; ++k) {
            lo = glm::min(lo, g->vertices[g->indices[k]].uv);
            hi = glm::max(hi, g->vertices[g->indices[k]].uv);
        }
        EXPECT_EQ(hi - lo, engine::Vec2(1, 1)) << "cell " << i / 6;
        EXPECT_EQ(glm::fract(lo), engine::Vec2(0, 0));
    }
}

// The scene scales each vehicle's wheel by its tyre's radius and width and spins it about x: it
// must be one unit round and wide, centred on its axle.
TEST(MeshTest, VehicleWheelsAreUnitSizedOnTheirAxle) {
    std::vector<engine::VehicleModel> all = engine::make_truck_models();
    for (auto& car : engine::make_car_models()) all.push_back(car);
    for (const auto& vehicle : all) {
        SCOPED_TRACE(vehicle.wheel->name);
        const Vec3 lo = vehicle.wheel->bounds_min(), hi = vehicle.wheel->bounds_max();
        for (int axis : {1, 2}) {
            EXPECT_NEAR(lo[axis], -1, 0.02f);
            EXPECT_NEAR(hi[axis], 1, 0.02f);
        }
        EXPECT_NEAR(lo.x + hi.x, 0, 1e-4);
        EXPECT_LT(hi.x - lo.x, 1.2f) << "hub and spokes stand only a little proud of the tyre";
    }
}

// Scenery stands on the ground, and the pieces laid in runs (railings, fences, the gate) are as
// long as they are asked to be, so runs of them meet without gaps.
TEST(MeshTest, PropsStandOnTheGroundAndRunsKeepTheirLength) {
    struct Case {
        const char* kind;
        Vec3 size;
        int axis = -1;  // the axis that follows the size, if any
    };
    const Case cases[] = {{"tree", Vec3(1)},        {"pine", Vec3(1)},          {"rock", Vec3(1)},
                          {"lamp", Vec3(1)},        {"car", Vec3(1)},           {"patrol_car", Vec3(1)},
                          {"cone", Vec3(1)},        {"block", {20, 9, 14}, 0},  {"station", {40, 12, 16}, 0},
                          {"railing", {1, 1, 18}, 2}, {"fence", {1, 1, 7.5f}, 2}, {"gate", {14, 1, 1}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto prop = engine::make_prop(c.kind, c.size, 3);
        ASSERT_TRUE(prop);
        expect_well_formed(*prop, false);
        EXPECT_LT(prop->bounds_min().y, 0.05f) << "floats";
        const bool buried = std::string(c.kind) == "rock";  // rocks lie half in the ground
        EXPECT_TRUE(buried || prop->bounds_min().y > -0.05f) << "sinks";
        if (c.axis < 0) continue;
        // Runs along z meet end to end: within their posts' width of the length.
        const float slack = c.axis == 2 ? 0.2f : 0.2f * c.size[c.axis];
        EXPECT_NEAR(prop->bounds_max()[c.axis] - prop->bounds_min()[c.axis], c.size[c.axis], slack);
    }
    EXPECT_FALSE(engine::make_prop("spaceship", Vec3(1), 0));
}

// The places' landmarks and fittings: each is whole and reaches down to where it stands (a quay's
// or a pier's top, a deck's underside at y = 0 reach below it), at its own size and at one given.
TEST(MeshTest, PlacePropsAreWholeAndStandWhereTheyArePut) {
    const char* kinds[] = {"garage", "signal", "crossing", "mast", "lighthouse", "sailboat", "buoy", "crane", "container",
                           "ship", "pier", "quay", "sandstone", "granite", "arch", "boulder", "peak", "snow_pine", "tunnel",
                           "barrier", "digger", "pillar", "deck", "hut", "pile", "dam", "hill", "shed", "chimney", "tank",
                           "lorry", "pipes", "slab", "caisson", "bridge_tower"};
    for (const char* kind : kinds) {
        for (const Vec3& size : {Vec3(1), Vec3(20, 14, 30)}) {
            SCOPED_TRACE(std::string(kind) + (size == Vec3(1) ? " at its own size" : " sized"));
            auto prop = engine::make_prop(kind, size, 5);
            ASSERT_TRUE(prop);
            expect_well_formed(*prop, false);
            EXPECT_LT(prop->bounds_min().y, 0.05f) << "floats";
        }
    }
    // A shed or a rock wall takes the footprint asked for.
    for (const char* kind : {"shed", "sandstone", "garage"}) {
        auto prop = engine::make_prop(kind, {40, 10, 24}, 2);
        EXPECT_NEAR(prop->bounds_max().x - prop->bounds_min().x, 40, 4) << kind;
    }
}

// Nothing sees a prop's underside where it stands on the ground, nor a railing post's ends in
// its kerb and rail: they are left out, and every vertex left is one a face uses. The
// overpass's deck is driven under and keeps its underside.
TEST(MeshTest, PropsLeaveOutTheFacesNothingSees) {
    auto faces_down_at_foot = [](const Mesh& m) {
        int n = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const auto& a = m.vertices[m.indices[i]];
            if (a.normal.y < -0.99f && std::max({a.position.y, m.vertices[m.indices[i + 1]].position.y,
                                                 m.vertices[m.indices[i + 2]].position.y}) < 0.01f)
                ++n;
        }
        return n;
    };
    for (const char* kind : {"block", "shed", "container", "railing", "station"}) {
        auto prop = engine::make_prop(kind, {10, 6, 20}, 1);
        EXPECT_EQ(faces_down_at_foot(*prop), 0) << kind;
        std::vector<bool> used(prop->vertices.size(), false);
        for (auto i : prop->indices) used[i] = true;
        EXPECT_TRUE(std::all_of(used.begin(), used.end(), [](bool u) { return u; })) << kind;
    }
    EXPECT_GT(faces_down_at_foot(*engine::make_prop("deck", {10, 1.4f, 30}, 1)), 0);
    // 21 posts of four faces, two rails and the kerb they stand on with no underside; the posts
    // and the mid rail are for near views only, and the marks follow the faces left.
    auto railing = engine::make_prop("railing", {1, 1, 40}, 1);
    EXPECT_EQ(railing->indices.size(), (21u * 4 + 2 * 6 + 5) * 6);
    ASSERT_EQ(railing->detail.size(), railing->indices.size() / 3);
    EXPECT_EQ(std::count(railing->detail.begin(), railing->detail.end(), engine::Detail::Near), (21 * 4 + 6) * 2);
}

TEST(MeshTest, BuiltinAssetsAreRegisteredByName) {
    engine::Assets assets;
    engine::ensure_builtin_render_assets(assets);
    // Made on their first lookup, a vehicle's parts in any order.
    for (const char* name : {"box", "cylinder", "sphere", "plane", "ramp", "truck3_trim", "truck3", "saloon",
                             "lorry_wheel", "lorry", "dog", "dog2_leg", "shadow_blob"})
        EXPECT_TRUE(assets.find<Mesh>(name)) << name;
    EXPECT_EQ(assets.find<Mesh>("truck3")->name, "truck3");
    EXPECT_FALSE(assets.find<Mesh>("truck6"));
    for (const char* name : {"white", "checker", "stripes", "noise", "asphalt", "grass"})
        EXPECT_TRUE(assets.find<engine::Texture>(name)) << name;
    for (const char* name : {"default", "road", "ground", "truck_body"})
        EXPECT_TRUE(assets.find<engine::Material>(name)) << name;
}

TEST(TextureTest, ProceduralPatterns) {
    const engine::Color a{1, 0, 0, 1}, b{0, 0, 1, 1};
    auto checker = engine::Texture::checker("c", 16, 16, 4, a, b);
    EXPECT_EQ(checker->pixels.size(), 16u * 16u * 4u);
    EXPECT_EQ(checker->pixel(0, 0), a);
    EXPECT_EQ(checker->pixel(4, 0), b);
    EXPECT_EQ(checker->pixel(4, 4), a);
    auto stripes = engine::Texture::stripes("s", 16, 16, 2, a, b, false);
    EXPECT_EQ(stripes->pixel(15, 1), a);
    EXPECT_EQ(stripes->pixel(0, 2), b);
    auto n1 = engine::Texture::noise("n", 32, 32, 8, 7, a, b);
    auto n2 = engine::Texture::noise("n", 32, 32, 8, 7, a, b);
    EXPECT_EQ(n1->pixels, n2->pixels);
    EXPECT_NE(n1->pixels, engine::Texture::noise("n", 32, 32, 8, 8, a, b)->pixels);

    // Once on the GPU the pixels may go: the size stays, reads see clear, writes go nowhere.
    checker->free_cpu_copy();
    EXPECT_TRUE(checker->cpu_copy_freed());
    EXPECT_EQ(checker->width, 16);
    EXPECT_EQ(checker->pixel(4, 4), (engine::Color{0, 0, 0, 0}));
    checker->set_pixel(4, 4, a);
    EXPECT_TRUE(checker->pixels.empty());
}

TEST(TextureTest, SceneFilesDeclareTexturesAndBadOnesAreRefused) {
    const auto* read = engine::content::find_asset_kind("textures");
    ASSERT_TRUE(read);
    engine::Assets into;
    ASSERT_EQ((*read)("tiles", {{"pattern", "checker"}, {"size", {8, 4}}, {"cell", 2}}, into), "");
    EXPECT_EQ(into.find<engine::Texture>("tiles")->width, 8);
    const std::pair<nlohmann::json, std::string> refused[] = {
        {{{"pattern", "plaid"}}, "unknown pattern 'plaid' (solid, checker, stripes, noise)"},
        {{{"size", {100000, 100000}}}, "\"size\" must be 1 to 2048 pixels a side"},
        {{{"cell", -1}}, "\"cell\" must be a whole number from 1 to 2048"},
        {{{"colors", {{1, 0}}}}, "\"colors\"[0]: expected a list of 3 to 4 numbers"},
        {{{"shine", true}}, "unknown key 'shine'"},
    };
    for (const auto& [desc, error] : refused) EXPECT_EQ((*read)("bad", desc, into), error) << desc.dump();
    EXPECT_FALSE(into.find<engine::Texture>("bad"));
}

}  // namespace

namespace {

// A road round a right-angle bend: the asphalt's edges stay half the width from the centre
// line all the way round (mitred joints: no gap, no overlap), and the strip is flagged as
// scenery, not a box.
TEST(RoadMeshTest, EdgesKeepTheirDistanceRoundABend) {
    std::vector<engine::Vec2> centre{{0, -10}, {0, 0}};
    for (int deg = 10; deg <= 90; deg += 10) {
        const float a = glm::radians(static_cast<float>(deg));
        centre.push_back({20 - 20 * std::cos(a), 20 * std::sin(a)});  // a right turn of radius 20
    }
    centre.push_back({30, 20});
    const engine::RoadLook look{12, 1, false, false};
    const auto road = engine::make_road_mesh(centre, look);
    EXPECT_FALSE(road->box_like);
    // Distance from a point to the centre polyline.
    auto off_centre = [&](const Vec3& p) {
        float best = 1e9f;
        for (size_t i = 0; i + 1 < centre.size(); ++i) {
            const glm::vec2 a = centre[i], b = centre[i + 1], q(p.x, p.z);
            const float t = glm::clamp(glm::dot(q - a, b - a) / glm::dot(b - a, b - a), 0.f, 1.f);
            best = std::min(best, glm::distance(q, a + (b - a) * t));
        }
        return best;
    };
    size_t tops = 0;
    for (const auto& v : road->vertices) {
        if (v.position.y != 0 || v.normal.y < 0.99f) continue;  // the asphalt's top
        ++tops;
        EXPECT_NEAR(off_centre(v.position), 6, 0.25f) << v.position.x << ", " << v.position.z;
    }
    EXPECT_GT(tops, 40u);
    EXPECT_TRUE(engine::make_road_mesh({{1, 1}, {1, 1}}, look)->vertices.empty()) << "one point makes no road";
}

}  // namespace

// Scenery whose CPU copy the window gives back keeps what the camera, the batches and the
// colliders go by: its counts, bounds and runs.
TEST(MeshTest, AFreedCpuCopyKeepsCountsBoundsAndRuns) {
    auto g = Mesh::grid("ground", 6, 4, 3);
    g->parts.push_back({{0, 6}, {0, 6}, g->bounds()});
    const size_t vertices = g->vertices.size(), indices = g->indices.size();
    g->free_cpu_copy();
    EXPECT_TRUE(g->cpu_copy_freed());
    EXPECT_TRUE(g->vertices.empty());
    EXPECT_TRUE(g->indices.empty());
    EXPECT_EQ(g->vertex_count(), vertices);
    EXPECT_EQ(g->index_count(), indices);
    EXPECT_EQ(g->bounds_min(), Vec3(-3, 0, -2));
    EXPECT_EQ(g->bounds_max(), Vec3(3, 0, 2));
    ASSERT_EQ(g->parts.size(), 1u);
    g->free_cpu_copy();
    EXPECT_EQ(g->vertex_count(), vertices) << "freeing twice changes nothing";

    Mesh empty;
    empty.free_cpu_copy();
    EXPECT_FALSE(empty.cpu_copy_freed());
    EXPECT_EQ(empty.vertex_count(), 0u);
}
