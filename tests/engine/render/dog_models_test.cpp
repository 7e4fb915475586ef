// The kennel's five dogs: each stands on its paws, faces +z, and reads as its own breed.
#include "engine/render/dog_models.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/assets.h"

namespace {

using engine::DogPart;
using engine::Mesh;
using engine::Vec3;

// Nose-to-tail length is measured along z because the models face +z.
float length_of(const Mesh& m) { return m.bounds_max().z - m.bounds_min().z; }

// The sets drop duplicates, so their sizes count distinct lengths, coats and ear shapes over the
// breeds.
TEST(DogModels, FiveBreedsOfTheirOwnSizeCoatAndEars) {
    std::set<float> lengths;
    std::set<std::tuple<float, float, float>> coats;
    std::set<engine::EarShape> ears;
    for (int breed = 0; breed < engine::kDogBreeds; ++breed) {
        SCOPED_TRACE(engine::dog_breeds()[breed].name);
        const auto model = engine::make_dog_model(breed);
        EXPECT_EQ(model->name, "dog" + std::to_string(breed));
        EXPECT_NEAR(model->bounds_min().y, 0, 1e-3) << "paws on the ground";
        EXPECT_GT(length_of(*model), model->bounds_max().x - model->bounds_min().x) << "longer than wide";
        // Rounded to two decimals so that tiny differences don't count as another size: 0.912 and
        // 0.914 both become 0.91.
        lengths.insert(std::round(length_of(*model) * 100) / 100);
        const auto& coat = engine::dog_breeds()[breed].coat;
        coats.insert({coat.r, coat.g, coat.b});
        ears.insert(engine::dog_breeds()[breed].ears);
    }
    // One pair of breeds may share a rounded length, while the coats below must all differ.
    EXPECT_GE(lengths.size(), 4u) << "breeds differ in size";
    EXPECT_EQ(coats.size(), 5u);
    EXPECT_EQ(ears.size(), 3u);
    // The beagle is the small one, the rottweiler the big one.
    const auto height = [](int breed) { return engine::make_dog_model(breed)->bounds_max().y; };
    // The paws are at y = 0, so the top of the bounds is the height. If breed 0 stood 0.6 high,
    // breed 3 would have to stay under 0.48.
    EXPECT_LT(height(3), 0.8f * height(0));
    EXPECT_GT(height(4), height(0));
}

// Each part is modelled with its joint at the origin, and dog_joints gives where that joint sits
// on the dog. Adding the two puts a part in place.
TEST(DogModels, PartsHangFromTheirJoints) {
    for (int breed = 0; breed < engine::kDogBreeds; ++breed) {
        SCOPED_TRACE(breed);
        const engine::DogJoints j = engine::dog_joints(breed);
        const auto leg = engine::make_dog_part(breed, DogPart::Leg);
        // A leg reaches from its hip down to the ground.
        EXPECT_NEAR(leg->bounds_max().y, 0, 0.03f);
        // With a hip at 0.5, for example, the leg's lowest vertex must be at -0.5, so that the paw
        // lands on y = 0.
        EXPECT_NEAR(j.legs[0].y + leg->bounds_min().y, 0, 1e-3);
        // Leg 0 is at the front on the -x side and leg 3 at the back on the +x side; code that
        // moves the legs by index relies on this order.
        EXPECT_LT(j.legs[0].x, 0);
        EXPECT_GT(j.legs[0].z, 0);
        EXPECT_GT(j.legs[3].x, 0);
        EXPECT_LT(j.legs[3].z, 0);
        // The head rises forward of the neck, the tail leaves the body backwards.
        EXPECT_GT(engine::make_dog_part(breed, DogPart::Head)->bounds_max().z, 0.2f);
        EXPECT_LT(engine::make_dog_part(breed, DogPart::Tail)->bounds_min().z, -0.05f);
        EXPECT_GT(j.head.z, 0);
        EXPECT_LT(j.tail.z, 0);
    }
    // 99 is past the last breed, and the lookup falls back to breed 0 rather than reading beyond
    // the table.
    EXPECT_EQ(engine::dog_joints(99).head, engine::dog_joints(0).head) << "an unknown breed is the shepherd";
}

TEST(DogModels, RegisteredWithTheBuiltinMeshes) {
    engine::Assets assets;
    // Names are built with the same functions that callers use for lookups, so a mesh registered
    // under any other name fails here.
    engine::ensure_builtin_render_assets(assets);
    for (int breed = 0; breed < engine::kDogBreeds; ++breed)
        for (const std::string& name : {engine::dog_model_name(breed), engine::dog_part_name(breed, DogPart::Body),
                                        engine::dog_part_name(breed, DogPart::Head),
                                        engine::dog_part_name(breed, DogPart::Tail),
                                        engine::dog_part_name(breed, DogPart::Leg)})
            EXPECT_TRUE(assets.find<Mesh>(name)) << name;
}

}  // namespace
