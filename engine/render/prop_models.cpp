#include "engine/render/prop_models.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh.h"
#include "engine/render/place_models.h"
#include "engine/render/prop_parts.h"

namespace engine {

namespace {
using parts::at;
using parts::cone;
using parts::hash01;
using parts::shade;

const Color kBark{0.45f, 0.3f, 0.18f, 1};
const Color kLeaf{0.36f, 0.62f, 0.27f, 1};
const Color kPine{0.2f, 0.45f, 0.28f, 1};
const Color kRock{0.55f, 0.54f, 0.52f, 1};
const Color kMetal{0.35f, 0.37f, 0.4f, 1};
const Color kLight{1, 0.93f, 0.7f, 1};
const Color kWindow{0.2f, 0.3f, 0.42f, 1};
const Color kTyre{0.08f, 0.08f, 0.08f, 1};
const Color kOrange{0.95f, 0.45f, 0.08f, 1};
const Color kWhite{0.95f, 0.95f, 0.95f, 1};
const Color kRailing{0.78f, 0.8f, 0.83f, 1};
const Color kPoliceBlue{0.12f, 0.23f, 0.58f, 1};
const Color kConcrete{0.66f, 0.65f, 0.62f, 1};
const Color kRed{0.8f, 0.12f, 0.1f, 1};

void tree(MeshBuilder& b, unsigned v) {
    // Heights run from 3.5 to 6. The crown's centre plus its half height is 0.62h + 0.38h, so h is
    // the top of the tree: at h = 5 the trunk ends at 2.5, inside a crown from 1.2 to 5.
    const float h = 3.5f + 2.5f * hash01(v, 1);
    b.add(*Mesh::cylinder("", 0.25f, h * 0.5f, 6), at({0, h * 0.25f, 0}), kBark);
    b.add(*Mesh::sphere("", 1, 4, 7), at({0, h * 0.62f, 0}, Vec3(1.6f + hash01(v, 2), h * 0.38f, 1.6f + hash01(v, 3))),
          shade(kLeaf, 0.85f + 0.3f * hash01(v, 4)));
}

void pine(MeshBuilder& b, unsigned v) {
    const float h = 5 + 4 * hash01(v, 1);
    b.add(*Mesh::cylinder("", 0.22f, h * 0.3f, 6), at({0, h * 0.15f, 0}), kBark);
    const Color leaf = shade(kPine, 0.85f + 0.3f * hash01(v, 4));
    // The cones overlap: at h = 8 the lower spans 1.6 to 6 and the upper 3.6 to 7.6, with the
    // trunk ending at 2.4 inside the lower one.
    b.add(*cone(1.7f, h * 0.55f, 7), at({0, h * 0.2f, 0}), leaf);
    b.add(*cone(1.3f, h * 0.5f, 7), at({0, h * 0.45f, 0}), shade(leaf, 1.08f));
}

void rock(MeshBuilder& b, unsigned v) {
    const Vec3 s(1.2f + hash01(v, 1), 0.7f + 0.8f * hash01(v, 2), 1.1f + hash01(v, 3));
    // The centre sits at only 0.35 of the half height, so about a third of the rock's height is
    // under the ground.
    b.add(*Mesh::sphere("", 1, 3, 6), at({0, s.y * 0.35f, 0}, s), shade(kRock, 0.85f + 0.3f * hash01(v, 4)));
}

void lamp(MeshBuilder& b, unsigned) {
    b.add(*Mesh::cylinder("", 0.12f, 7, 6), at({0, 3.5f, 0}), kMetal);
    b.add(*Mesh::box("", {0.15f, 0.15f, 1.6f}), at({0, 6.9f, 0.75f}), kMetal);
    b.add(*Mesh::box("", {0.45f, 0.2f, 0.7f}), at({0, 6.75f, 1.4f}), kLight);
}

// A building of `size`, standing on y = 0, with a row of windows on every side of each floor.
void block(MeshBuilder& b, const Vec3& size, unsigned v) {
    const Color wall = Color{0.78f + 0.15f * hash01(v, 1), 0.7f + 0.15f * hash01(v, 2), 0.6f + 0.2f * hash01(v, 3), 1};
    b.add(*Mesh::box("", size), at({0, size.y * 0.5f, 0}), wall);
    b.add(*Mesh::box("", {size.x + 0.4f, 0.5f, size.z + 0.4f}), at({0, size.y, 0}), shade(wall, 0.8f));  // roof edge
    // At height 10 that is 3 floors, with windows centred at y = 2, 4.67 and 7.33. A low building
    // still gets one, which also keeps the division below from hitting zero.
    const int floors = std::max(1, static_cast<int>(size.y / 3.2f));
    for (int f = 0; f < floors; ++f) {
        const float y = 2.f + f * (size.y - 2.f) / floors;
        // One box runs right through the building and shows 0.05 on two opposite walls; the next
        // does the other two.
        b.add(*Mesh::box("", {size.x * 0.86f, 1.2f, size.z + 0.1f}), at({0, y, 0}), kWindow);
        b.add(*Mesh::box("", {size.x + 0.1f, 1.2f, size.z * 0.86f}), at({0, y, 0}), kWindow);
    }
}

void car_body(MeshBuilder& b, const Color& paint) {
    b.add(*Mesh::box("", {1.8f, 0.7f, 4}), at({0, 0.7f, 0}), paint);
    b.add(*Mesh::box("", {1.6f, 0.6f, 2}), at({0, 1.35f, -0.2f}), kWindow);
    for (float x : {-0.85f, 0.85f})
        for (float z : {-1.3f, 1.3f})
            b.add(*Mesh::cylinder("", 0.35f, 0.3f, 8), glm::rotate(at({x, 0.35f, z}), 1.5707963f, Vec3(0, 0, 1)), kTyre);
}

void car(MeshBuilder& b, unsigned v) {
    const Color paint[] = {{0.8f, 0.2f, 0.2f, 1}, {0.2f, 0.4f, 0.8f, 1}, {0.9f, 0.85f, 0.3f, 1}, {0.9f, 0.9f, 0.9f, 1}};
    // hash01 can return exactly 1, which gives 3.99, cut to 3, the last paint; a factor of 4 would
    // run past the array.
    car_body(b, paint[static_cast<int>(hash01(v, 1) * 3.99f)]);
}

// The station's patrol car: white with a blue stripe and a light bar.
void patrol_car(MeshBuilder& b, unsigned) {
    car_body(b, kWhite);
    for (float x : {-0.91f, 0.91f}) b.add(*Mesh::box("", {0.02f, 0.18f, 3.9f}), at({x, 0.75f, 0}), kPoliceBlue);
    // The light bar's bottom, 1.72 - 0.07 = 1.65, is the top of the cabin made in car_body; change
    // both together.
    b.add(*Mesh::box("", {0.5f, 0.14f, 0.3f}), at({-0.27f, 1.72f, -0.2f}), kRed);
    b.add(*Mesh::box("", {0.5f, 0.14f, 0.3f}), at({0.27f, 1.72f, -0.2f}), Color{0.12f, 0.35f, 0.95f, 1});
}

// A traffic cone on its square foot, with a white band.
void traffic_cone(MeshBuilder& b, unsigned) {
    b.add(*cone(0.24f, 0.75f, 8), at({0, 0.06f, 0}), kOrange);
    const DetailScope near(b, Detail::Near);  // from afar an orange cone is all of it
    b.add(*Mesh::box("", {0.55f, 0.06f, 0.55f}), at({0, 0.03f, 0}), kOrange);
    b.add(*Mesh::cylinder("", 0.15f, 0.12f, 8), at({0, 0.42f, 0}), kWhite);
}

// A bridge railing along z, `length` long: posts every two units, a top and a mid rail.
void railing(MeshBuilder& b, const Vec3& size) {
    const float length = std::max(size.z, 1.f);
    const int posts = std::max(1, static_cast<int>(length / 2));
    {
        // From afar the top rail and the kerb read as the railing.
        const DetailScope near(b, Detail::Near);
        // A post's ends are in the kerb and the top rail: its sides alone show.
        auto post = Mesh::box("", {0.14f, 1.1f, 0.14f});
        keep_triangles(*post, [](const Vertex& v, const Vertex&, const Vertex&) { return std::abs(v.normal.y) < 0.5f; });
        for (int k = 0; k <= posts; ++k) b.add(*post, at({0, 0.55f, -length / 2 + length * k / posts}), kRailing);
        b.add(*Mesh::box("", {0.08f, 0.08f, length}), at({0, 0.6f, 0}), shade(kRailing, 0.85f));
    }
    b.add(*Mesh::box("", {0.18f, 0.12f, length}), at({0, 1.1f, 0}), kRailing);
    b.add(*Mesh::box("", {0.3f, 0.25f, length}), at({0, 0.125f, 0}), kConcrete);  // kerb it stands on
}

// A yard fence along z, `length` long: posts and a see-through looking panel of wire.
void fence(MeshBuilder& b, const Vec3& size) {
    const float length = std::max(size.z, 1.f);
    const int posts = std::max(1, static_cast<int>(length / 3));
    {
        const DetailScope near(b, Detail::Near);  // from afar the panel is the fence
        for (int k = 0; k <= posts; ++k)
            b.add(*Mesh::cylinder("", 0.07f, 2.2f, 6), at({0, 1.1f, -length / 2 + length * k / posts}), kMetal);
    }
    b.add(*Mesh::box("", {0.03f, 1.7f, length}), at({0, 1.15f, 0}), Color{0.55f, 0.6f, 0.6f, 1});
    b.add(*Mesh::box("", {0.06f, 0.06f, length}), at({0, 2.05f, 0}), kMetal);
}

// The yard's gate along x, `width` wide: two brick pillars and a striped boom across.
void gate(MeshBuilder& b, const Vec3& size) {
    // At least 2, so that the boom's length, width - 1.4, stays above zero.
    const float width = std::max(size.x, 2.f);
    for (float x : {-width / 2, width / 2})
        b.add(*Mesh::box("", {0.8f, 2.6f, 0.8f}), at({x, 1.3f, 0}), Color{0.6f, 0.3f, 0.2f, 1});
    b.add(*Mesh::box("", {0.5f, 1.2f, 0.5f}), at({-width / 2 + 0.9f, 0.6f, 0}), kMetal);  // boom post
    const int bands = std::max(2, static_cast<int>(width / 1.2f));
    // The boom starts 1.1 from the left pillar's centre, just inside its post, and ends 0.1 inside
    // the right pillar. A width of 8 gives 6 bands of 1.1.
    const float band = (width - 1.4f) / bands;
    for (int k = 0; k < bands; ++k)
        b.add(*Mesh::box("", {band, 0.16f, 0.16f}), at({-width / 2 + 1.1f + band * (k + 0.5f), 1.1f, 0}),
              k % 2 ? kWhite : kRed);
}

// The police station, `size` big: a building with windows, a blue band under the roof, a
// porch over the door on its front (-z), a sign and a flag pole.
void station(MeshBuilder& b, const Vec3& size, unsigned v) {
    block(b, size, v);
    // Sticks out 0.1 where block's windows stick out 0.05, so the band covers any window that
    // reaches this high.
    b.add(*Mesh::box("", {size.x + 0.2f, 1.2f, size.z + 0.2f}), at({0, size.y - 0.6f, 0}), kPoliceBlue);
    // The front is at -z, so subtracting from it moves a part out of the wall.
    const float front = -size.z / 2;
    b.add(*Mesh::box("", {6, 0.3f, 3}), at({0, 3.6f, front - 1.5f}), kWhite);  // porch roof
    for (float x : {-2.8f, 2.8f}) b.add(*Mesh::box("", {0.3f, 3.6f, 0.3f}), at({x, 1.8f, front - 2.8f}), kWhite);
    b.add(*Mesh::box("", {2.4f, 2.8f, 0.1f}), at({0, 1.4f, front - 0.05f}), shade(kWindow, 0.7f));  // door
    b.add(*Mesh::box("", {7, 1.4f, 0.25f}), at({0, 4.6f, front - 0.2f}), kPoliceBlue);  // sign
    b.add(*Mesh::box("", {6, 0.35f, 0.05f}), at({0, 4.6f, front - 0.35f}), kWhite);
    b.add(*Mesh::box("", {0.8f, 0.8f, 0.3f}), at({0, 5.9f, front - 0.2f}), Color{0.2f, 0.5f, 1, 1});  // lamp
    const float pole_x = size.x / 2 + 3;
    b.add(*Mesh::cylinder("", 0.1f, size.y + 4, 6), at({pole_x, (size.y + 4) / 2, front - 2}), kMetal);
    // The flag spans front - 4 to front - 2, so its near edge meets the pole.
    b.add(*Mesh::box("", {0.05f, 1.2f, 2}), at({pole_x, size.y + 3.2f, front - 3}), kPoliceBlue);
}
}  // namespace

std::shared_ptr<Mesh> make_prop(const std::string& kind, const Vec3& size, unsigned variant) {
    MeshBuilder b(kind);
    if (kind == "tree") tree(b, variant);
    else if (kind == "pine") pine(b, variant);
    else if (kind == "rock") rock(b, variant);
    else if (kind == "lamp") lamp(b, variant);
    else if (kind == "block") block(b, size, variant);
    else if (kind == "car") car(b, variant);
    else if (kind == "patrol_car") patrol_car(b, variant);
    else if (kind == "cone") traffic_cone(b, variant);
    else if (kind == "railing") railing(b, size);
    else if (kind == "fence") fence(b, size);
    else if (kind == "gate") gate(b, size);
    else if (kind == "station") station(b, size, variant);
    else if (!build_place_prop(b, kind, size, variant)) return nullptr;
    auto mesh = b.build();
    // Faces looking down from the prop's foot lie on the ground it stands on (but an overpass's
    // deck, whose girders' undersides are its foot, is driven under).
    if (kind == "deck") return mesh;
    keep_triangles(*mesh, [](const Vertex& a, const Vertex& b, const Vertex& c) {
        constexpr float kFoot = 0.01f;
        return a.normal.y > -0.99f || std::max({a.position.y, b.position.y, c.position.y}) > kFoot;
    });
    return mesh;
}

}  // namespace engine
