// The dog model, merged from primitives. White parts take the material's paint.
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh.h"

namespace engine {

namespace {
const Color kCoat{0.72f, 0.52f, 0.3f, 1};
const Color kSaddle{0.16f, 0.12f, 0.09f, 1};
const Color kVest{0.1f, 0.16f, 0.4f, 1};
const Color kNose{0.05f, 0.05f, 0.05f, 1};

Mat4 at(const Vec3& offset) { return glm::translate(Mat4(1), offset); }
// The rotation is applied to the part first and the offset after it, so a part turns about its own
// origin and not about the dog's.
Mat4 at(const Vec3& offset, float degrees, const Vec3& axis) {
    return glm::rotate(at(offset), glm::radians(degrees), axis);
}
}  // namespace

// The dog faces +z, its snout at z = 0.72 and its tail at -0.52.
std::shared_ptr<Mesh> make_dog_mesh(std::string name) {
    auto leg = Mesh::cylinder("", 0.055f, 0.45f, 8);
    MeshBuilder b(std::move(name));
    // Widths step up from body 0.34 to back 0.36 to vest 0.37, so the sides of overlapping boxes
    // don't share a plane and flicker.
    b.add(*Mesh::box("", {0.34f, 0.32f, 0.8f}), Vec3{0, 0.6f, 0}, kCoat)          // body
        .add(*Mesh::box("", {0.36f, 0.12f, 0.5f}), Vec3{0, 0.78f, -0.05f}, kSaddle)  // dark back
        .add(*Mesh::box("", {0.37f, 0.2f, 0.36f}), Vec3{0, 0.62f, 0.12f}, kVest)    // police vest
        .add(*Mesh::box("", {0.14f, 0.2f, 0.16f}), Vec3{0, 0.78f, 0.42f}, kCoat)    // neck
        .add(*Mesh::box("", {0.24f, 0.22f, 0.26f}), Vec3{0, 0.93f, 0.52f}, kCoat)   // head
        .add(*Mesh::box("", {0.13f, 0.11f, 0.18f}), Vec3{0, 0.88f, 0.72f}, kCoat)   // snout
        .add(*Mesh::box("", {0.06f, 0.05f, 0.04f}), Vec3{0, 0.92f, 0.82f}, kNose)
        .add(*Mesh::box("", {0.06f, 0.14f, 0.04f}), Vec3{-0.08f, 1.1f, 0.48f}, kSaddle)  // ears
        .add(*Mesh::box("", {0.06f, 0.14f, 0.04f}), Vec3{0.08f, 1.1f, 0.48f}, kSaddle)
        .add(*Mesh::cylinder("", 0.04f, 0.4f, 8), at({0, 0.68f, -0.52f}, -55, {1, 0, 0}), kSaddle);  // tail
    // One leg mesh serves all four corners. 0.225 is half its 0.45 length: centred there, it
    // reaches from y = 0 to 0.45, just past the body's underside at 0.6 - 0.16 = 0.44.
    for (float x : {-0.11f, 0.11f})
        for (float z : {-0.3f, 0.3f}) b.add(*leg, Vec3{x, 0.225f, z}, kCoat);
    return b.build();
}

}  // namespace engine
