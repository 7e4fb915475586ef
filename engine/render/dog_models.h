#pragma once
// The five police dogs the kennel sells, built from primitives in code. Each breed comes as
// one standing model ("dog0" .. "dog4", paws on y = 0, nose along +z) and as parts for an
// animated dog: "dogN_body", "dogN_head", "dogN_tail" and "dogN_leg" (one mesh for all four
// legs), each built around its joint, so a part turns about the point where it meets the body.
// Vertex colours carry the coat; a white material keeps them as they are.
#include <array>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

enum class EarShape { Pointed, Floppy, Folded };

struct DogBreed {
    const char* name;
    float size;        // overall scale; 1 is a shepherd, about 1.2 units nose to tail
    float stockiness;  // body width and depth against the shepherd's
    float leg_length;  // before the size is applied
    Color coat, marking, belly;
    EarShape ears;
    float tail_lift;   // degrees above straight back; a husky's curls over the back
};

inline constexpr int kDogBreeds = 5;
const std::array<DogBreed, kDogBreeds>& dog_breeds();

// Where a breed's parts meet its body, in the standing model's coordinates.
struct DogJoints {
    Vec3 body, head, tail;
    std::array<Vec3, 4> legs;  // front left, front right, back left, back right (hip or shoulder)
};
// An index outside the breeds reads as breed 0.
DogJoints dog_joints(int breed);

enum class DogPart { Body, Head, Tail, Leg };
std::shared_ptr<Mesh> make_dog_part(int breed, DogPart part);
std::string dog_part_name(int breed, DogPart part);  // "dog2_head"
// The whole dog standing, all parts at their joints.
std::shared_ptr<Mesh> make_dog_model(int breed);
std::string dog_model_name(int breed);  // "dog2"

}  // namespace engine
