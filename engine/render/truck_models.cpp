// The trucks of the garage after the patrol truck, merged from primitives: each its own
// silhouette over the same footprint (about 2 x 4.8 units, wheels on y = 0, nose along +z), so
// they all sit on the same wheels and collider. White parts take the body material's paint.
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh.h"
#include "engine/render/truck_models.h"

namespace engine {

namespace {
const Color kBody{1, 1, 1, 1};
const Color kTyre{0.08f, 0.08f, 0.08f, 1};
const Color kRim{0.6f, 0.6f, 0.63f, 1};
const Color kGlass{0.12f, 0.18f, 0.28f, 1};
const Color kSirenRed{0.9f, 0.22f, 0.21f, 1};
const Color kSirenBlue{0.12f, 0.39f, 0.91f, 1};
const Color kStripe{0.12f, 0.23f, 0.58f, 1};
const Color kTrim{0.2f, 0.2f, 0.22f, 1};
const Color kLamp{1, 0.95f, 0.7f, 1};
const Color kTail{0.75f, 0.08f, 0.08f, 1};

Mat4 at(const Vec3& offset, float degrees = 0, const Vec3& axis = {0, 1, 0}) {
    return glm::rotate(glm::translate(Mat4(1), offset), glm::radians(degrees), axis);
}

// A box centred at `centre`.
void block(MeshBuilder& b, const Vec3& size, const Vec3& centre, const Color& tint) {
    b.add(*Mesh::box("", size), centre, tint);
}

// Four wheels at the vehicle's axles (x = +-1, z = +-1.5), tyre and rim.
void wheels(MeshBuilder& b, float radius, float width) {
    auto tyre = Mesh::cylinder("", radius, width, 16);
    auto rim = Mesh::cylinder("", radius * 0.5f, width + 0.02f, 12);
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.5f, 1.5f}) {
            b.add(*tyre, at({x, radius, z}, 90, {0, 0, 1}), kTyre);
            b.add(*rim, at({x, radius, z}, 90, {0, 0, 1}), kRim);
        }
}

// Red and blue lights side by side on a roof at height y.
void light_bar(MeshBuilder& b, float y, float z, float width = 1.4f) {
    block(b, {width / 2, 0.15f, 0.3f}, {-width / 4, y, z}, kSirenRed);
    block(b, {width / 2, 0.15f, 0.3f}, {width / 4, y, z}, kSirenBlue);
}

// Headlamps on the nose at z, tail lamps on the back at -z_back.
void lamps(MeshBuilder& b, float y, float z_front, float z_back) {
    for (float x : {-0.7f, 0.7f}) {
        block(b, {0.35f, 0.2f, 0.05f}, {x, y, z_front}, kLamp);
        block(b, {0.3f, 0.15f, 0.05f}, {x, y, -z_back}, kTail);
    }
}

// Side stripes along both flanks.
void stripes(MeshBuilder& b, float y, float length, float z, float half_width = 1.01f) {
    for (float x : {-half_width, half_width}) block(b, {0.02f, 0.18f, length}, {x, y, z}, kStripe);
}

// Interceptor: a low estate with a long bonnet, quick and light.
std::shared_ptr<Mesh> interceptor(std::string name) {
    MeshBuilder b(std::move(name));
    block(b, {1.95f, 0.55f, 4.7f}, {0, 0.75f, 0}, kBody);                // body
    block(b, {1.85f, 0.6f, 2.6f}, {0, 1.32f, -0.45f}, kBody);            // cabin
    block(b, {1.75f, 0.45f, 0.05f}, {0, 1.35f, 0.86f}, kGlass);           // windscreen
    block(b, {1.88f, 0.4f, 2.3f}, {0, 1.38f, -0.45f}, kGlass);            // side windows
    block(b, {1.9f, 0.08f, 0.35f}, {0, 1.1f, -2.2f}, kTrim);              // spoiler lip
    block(b, {2.0f, 0.2f, 0.25f}, {0, 0.55f, 2.38f}, kTrim);              // push bar
    stripes(b, 0.85f, 4.4f, 0);
    light_bar(b, 1.7f, -0.2f, 1.2f);
    lamps(b, 0.82f, 2.36f, 2.36f);
    wheels(b, 0.45f, 0.32f);
    return b.build();
}

// K9 van: a tall box body with a dog compartment and vents.
std::shared_ptr<Mesh> k9_van(std::string name) {
    MeshBuilder b(std::move(name));
    block(b, {2.0f, 0.5f, 4.7f}, {0, 0.8f, 0}, kBody);                   // floor
    block(b, {2.0f, 1.55f, 3.3f}, {0, 1.8f, -0.65f}, kBody);             // box
    block(b, {1.95f, 1.05f, 1.3f}, {0, 1.55f, 1.6f}, kBody);             // cab
    block(b, {1.8f, 0.5f, 0.05f}, {0, 1.75f, 2.26f}, kGlass);             // windscreen
    block(b, {2.02f, 0.45f, 0.9f}, {0, 1.8f, 1.6f}, kGlass);              // cab windows
    for (float z : {-1.6f, -0.9f, -0.2f}) {                              // vents of the kennel
        block(b, {2.03f, 0.12f, 0.45f}, {0, 2.1f, z}, kTrim);
        block(b, {2.03f, 0.12f, 0.45f}, {0, 1.8f, z}, kTrim);
    }
    block(b, {2.1f, 0.25f, 0.2f}, {0, 0.6f, 2.35f}, kTrim);
    block(b, {2.1f, 0.25f, 0.2f}, {0, 0.6f, -2.35f}, kTrim);
    stripes(b, 1.3f, 4.6f, 0);
    light_bar(b, 2.65f, 0.4f);
    lamps(b, 1.0f, 2.31f, 2.31f);
    wheels(b, 0.45f, 0.35f);
    return b.build();
}

// Ranger: a lifted off-roader with big tyres, a roof rack and a spare wheel.
std::shared_ptr<Mesh> ranger(std::string name) {
    MeshBuilder b(std::move(name));
    block(b, {1.95f, 0.7f, 4.3f}, {0, 1.05f, 0}, kBody);                 // body
    block(b, {1.9f, 0.85f, 2.6f}, {0, 1.8f, -0.35f}, kBody);             // cabin
    block(b, {1.8f, 0.55f, 0.05f}, {0, 1.85f, 0.96f}, kGlass);
    block(b, {1.93f, 0.45f, 2.3f}, {0, 1.9f, -0.35f}, kGlass);
    for (float x : {-0.85f, 0.85f}) block(b, {0.06f, 0.08f, 2.4f}, {x, 2.32f, -0.35f}, kTrim);  // rack rails
    for (float z : {-1.3f, -0.35f, 0.6f}) block(b, {1.76f, 0.06f, 0.06f}, {0, 2.34f, z}, kTrim);
    b.add(*Mesh::cylinder("", 0.42f, 0.3f, 16), at({0, 1.2f, -2.32f}, 90, {1, 0, 0}), kTyre);  // spare
    block(b, {2.1f, 0.5f, 0.15f}, {0, 0.85f, 2.2f}, kTrim);               // bull bar
    for (float x : {-1.0f, 1.0f}) block(b, {0.25f, 0.08f, 3.0f}, {x, 0.68f, 0}, kTrim);  // side steps
    stripes(b, 1.15f, 4.0f, 0, 0.985f);
    light_bar(b, 2.45f, 0.55f, 1.2f);
    lamps(b, 1.15f, 2.16f, 2.16f);
    wheels(b, 0.5f, 0.42f);
    return b.build();
}

// Armoured: a heavy tactical truck with a sloped nose, slit windows and a ram.
std::shared_ptr<Mesh> armoured(std::string name) {
    MeshBuilder b(std::move(name));
    block(b, {2.05f, 0.8f, 4.8f}, {0, 1.05f, 0}, kBody);                 // hull
    block(b, {2.0f, 1.1f, 3.2f}, {0, 2.0f, -0.7f}, kBody);               // crew box
    b.add(*Mesh::ramp("", 2.0f, 0.6f, 1.5f), at({0, 1.45f, 0.9f}, 180), kBody);  // sloped bonnet
    block(b, {1.6f, 0.22f, 0.05f}, {0, 2.2f, 0.91f}, kGlass);             // slit windscreen
    for (float x : {-1.01f, 1.01f}) block(b, {0.02f, 0.2f, 1.8f}, {x, 2.2f, -0.5f}, kGlass);
    block(b, {2.2f, 0.6f, 0.3f}, {0, 0.85f, 2.5f}, kTrim);                // ram
    block(b, {1.2f, 0.3f, 0.8f}, {0, 2.7f, -1.2f}, kTrim);                // roof hatch
    stripes(b, 1.25f, 4.6f, 0, 1.035f);
    light_bar(b, 2.65f, 0.2f, 1.6f);
    lamps(b, 1.2f, 2.41f, 2.41f);
    wheels(b, 0.48f, 0.42f);
    return b.build();
}

// Pursuit special: wide and low with a wing, the fastest of the fleet.
std::shared_ptr<Mesh> pursuit(std::string name) {
    MeshBuilder b(std::move(name));
    block(b, {2.05f, 0.45f, 4.8f}, {0, 0.68f, 0}, kBody);                // body
    b.add(*Mesh::ramp("", 2.0f, 0.3f, 1.6f), at({0, 0.9f, 0.8f}, 180), kBody);   // bonnet rake
    block(b, {1.7f, 0.5f, 2.0f}, {0, 1.15f, -0.5f}, kBody);              // canopy
    block(b, {1.6f, 0.4f, 0.05f}, {0, 1.15f, 0.51f}, kGlass);
    block(b, {1.72f, 0.35f, 1.7f}, {0, 1.2f, -0.5f}, kGlass);
    for (float x : {-0.7f, 0.7f}) block(b, {0.08f, 0.35f, 0.2f}, {x, 1.1f, -2.2f}, kTrim);  // wing posts
    block(b, {2.0f, 0.06f, 0.45f}, {0, 1.3f, -2.2f}, kBody);              // wing
    block(b, {2.1f, 0.12f, 0.3f}, {0, 0.45f, 2.4f}, kTrim);               // splitter
    stripes(b, 0.75f, 4.6f, 0, 1.03f);
    light_bar(b, 1.45f, -0.3f, 1.0f);
    lamps(b, 0.75f, 2.41f, 2.41f);
    wheels(b, 0.45f, 0.38f);
    return b.build();
}
}  // namespace

std::vector<std::shared_ptr<Mesh>> make_truck_models() {
    return {make_truck_mesh("truck0"), interceptor("truck1"), k9_van("truck2"),
            ranger("truck3"),          armoured("truck4"),    pursuit("truck5")};
}

}  // namespace engine
