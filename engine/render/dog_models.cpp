// The kennel's five police dogs: a shepherd, a husky, a labrador, a beagle and a rottweiler.
// They differ in size, build, coat and ear shape; all wear the blue police vest.
#include "engine/render/dog_models.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
const Color kVest{0.1f, 0.16f, 0.4f, 1};
const Color kVestBand{0.95f, 0.8f, 0.15f, 1};
const Color kNose{0.05f, 0.05f, 0.05f, 1};
const Color kEye{0.08f, 0.06f, 0.04f, 1};

// `look` is the part that dog_breeds() hands out. The two ratios stay private, as only build_tail
// and build_head read them.
struct BreedShape {
    DogBreed look;
    float tail_length;  // against the shepherd's
    float snout;        // length against the shepherd's
};

// A row's position is its breed number, so "dog3" is the beagle, and moving rows changes which dog
// a name gives. A missing row would still compile, but as a breed of size 0 with a null name.
const std::array<BreedShape, kDogBreeds> kShapes{{
    {{"Shepherd", 1.0f, 1.0f, 0.48f, {0.72f, 0.52f, 0.3f, 1}, {0.16f, 0.12f, 0.09f, 1}, {0.82f, 0.64f, 0.42f, 1},
      EarShape::Pointed, -25},
     1.0f, 1.0f},
    {{"Husky", 1.0f, 1.05f, 0.46f, {0.55f, 0.58f, 0.63f, 1}, {0.24f, 0.26f, 0.3f, 1}, {0.95f, 0.95f, 0.95f, 1},
      EarShape::Pointed, 65},
     0.9f, 0.85f},
    {{"Labrador", 0.95f, 1.18f, 0.44f, {0.9f, 0.74f, 0.44f, 1}, {0.78f, 0.6f, 0.33f, 1}, {0.96f, 0.86f, 0.62f, 1},
      EarShape::Floppy, 5},
     1.0f, 0.95f},
    {{"Beagle", 0.72f, 1.0f, 0.38f, {0.72f, 0.44f, 0.2f, 1}, {0.12f, 0.1f, 0.08f, 1}, {0.96f, 0.95f, 0.92f, 1},
      EarShape::Floppy, 50},
     0.85f, 0.9f},
    {{"Rottweiler", 1.15f, 1.28f, 0.46f, {0.1f, 0.09f, 0.08f, 1}, {0.6f, 0.36f, 0.15f, 1}, {0.6f, 0.36f, 0.15f, 1},
      EarShape::Folded, 10},
     0.4f, 0.8f},
}};

// Only the shape falls back to breed 0. The name functions print the number they are given.
const BreedShape& shape(int breed) { return kShapes[breed >= 0 && breed < kDogBreeds ? breed : 0]; }

// The shepherd-sized measures of a breed, before its size is applied.
struct Measures {
    float body_w, body_h, body_l, leg, body_y;
};

Measures measures(const BreedShape& s) {
    Measures m{0.34f * s.look.stockiness, 0.32f * s.look.stockiness, 0.8f, s.look.leg_length, 0};
    // The body sinks 0.04 below the hips so that it overlaps the legs. For the shepherd, 0.48 +
    // 0.16 - 0.04 puts its centre at 0.6 and its underside at 0.44, while the hips are at 0.48.
    m.body_y = m.leg + m.body_h * 0.5f - 0.04f;
    return m;
}

Mat4 at(const Vec3& offset) { return glm::translate(Mat4(1), offset); }
Mat4 at(const Vec3& offset, float degrees, const Vec3& axis) {
    // The rotation applies first, about the piece's own origin, and then the move.
    return glm::rotate(at(offset), glm::radians(degrees), axis);
}

// A four-sided pyramid standing on y = 0, its tip at `height`: a pointed ear.
std::shared_ptr<Mesh> pyramid(float width, float depth, float height) {
    auto m = std::make_shared<Mesh>();
    const float hx = width / 2, hz = depth / 2;
    const Vec3 tip{0, height, 0};
    const Vec3 base[4] = {{-hx, 0, hz}, {hx, 0, hz}, {hx, 0, -hz}, {-hx, 0, -hz}};
    // Each face gets three vertices of its own, so its normal is not shared and the facets stay
    // flat. The corners must run counter-clockwise seen from outside, or the cross product points
    // the normal inward.
    auto face = [&](const Vec3& a, const Vec3& b, const Vec3& c) {
        const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
        const auto first = static_cast<std::uint32_t>(m->vertices.size());
        for (const Vec3& p : {a, b, c}) m->vertices.push_back({p, n, {0, 0}, {}});
        m->indices.insert(m->indices.end(), {first, first + 1, first + 2});
    };
    for (int i = 0; i < 4; ++i) face(base[i], base[(i + 1) % 4], tip);
    // The base is wound the other way round from the sides, so that it faces down.
    face(base[0], base[2], base[1]);
    face(base[0], base[3], base[2]);
    return m;
}

std::shared_ptr<Mesh> box(const Vec3& size) { return Mesh::box("", size); }

void build_body(MeshBuilder& b, const BreedShape& s) {
    const Measures m = measures(s);
    const DogBreed& d = s.look;
    // The origin is the body's centre. Marking, vest and band are each a little wider than what
    // they cover, or their sides would lie in the same plane and flicker. On the shepherd the
    // widths are 0.34 for the body, 0.36 for the marking, 0.37 for the vest and 0.375 for the
    // band.
    b.add(*box({m.body_w, m.body_h, m.body_l}), Vec3{0, 0, 0}, d.coat)
        .add(*box({m.body_w + 0.02f, m.body_h * 0.35f, m.body_l * 0.6f}), Vec3{0, m.body_h * 0.34f, -0.06f}, d.marking)
        .add(*box({m.body_w * 0.9f, 0.05f, m.body_l * 0.7f}), Vec3{0, -m.body_h * 0.5f, 0}, d.belly)
        .add(*box({m.body_w * 0.92f, m.body_h * 0.8f, 0.12f}), Vec3{0, -0.02f, m.body_l * 0.5f - 0.03f}, d.belly)
        .add(*box({m.body_w + 0.03f, m.body_h * 0.72f, m.body_l * 0.42f}), Vec3{0, 0.01f, m.body_l * 0.12f}, kVest)
        .add(*box({m.body_w + 0.035f, 0.045f, m.body_l * 0.42f}), Vec3{0, 0.05f, m.body_l * 0.12f}, kVestBand);
}

void build_head(MeshBuilder& b, const BreedShape& s) {
    const DogBreed& d = s.look;
    const float k = d.stockiness;
    const float hw = 0.24f * k, hh = 0.22f, hd = 0.26f;
    const float snout = 0.19f * s.snout;
    // Offsets count from the neck joint at the origin. The snout is centred half its length beyond
    // the face, so it starts at the face, and the nose sits at its tip. A shorter snout thus pulls
    // the nose back with it.
    const Vec3 head{0, 0.17f, 0.1f};
    b.add(*box({0.15f * k, 0.24f, 0.18f}), Vec3{0, 0.05f, 0}, d.coat)  // neck
        .add(*box({hw, hh, hd}), head, d.coat)
        .add(*box({0.14f * k, 0.11f, snout}), head + Vec3{0, -0.05f, hd / 2 + snout / 2}, d.belly)
        .add(*box({0.07f, 0.055f, 0.045f}), head + Vec3{0, -0.01f, hd / 2 + snout}, kNose);
    // x is the side, and it mirrors both the place and the tilt. Pointed ears lean outward at the
    // tip, floppy ones swing outward at the bottom, and folded ones drop their front edge, the
    // same on both sides.
    for (float x : {-1.f, 1.f}) {
        b.add(*box({0.035f, 0.035f, 0.02f}), head + Vec3{x * hw * 0.3f, 0.04f, hd / 2 + 0.005f}, kEye);
        switch (d.ears) {
            case EarShape::Pointed:
                b.add(*pyramid(0.09f, 0.05f, 0.17f), at(head + Vec3{x * hw * 0.32f, hh / 2 - 0.01f, -0.03f}, -x * 12, {0, 0, 1}),
                      d.marking);
                break;
            case EarShape::Floppy:
                b.add(*box({0.035f, 0.22f, 0.11f}), at(head + Vec3{x * (hw / 2 + 0.02f), -0.03f, -0.02f}, x * 8, {0, 0, 1}),
                      d.marking);
                break;
            case EarShape::Folded:
                b.add(*box({0.09f, 0.035f, 0.09f}), at(head + Vec3{x * hw * 0.38f, hh / 2, 0.02f}, 35, {1, 0, 0}), d.coat);
                break;
        }
    }
}

void build_tail(MeshBuilder& b, const BreedShape& s) {
    const float length = 0.42f * s.tail_length;
    // The tail points back and up by the breed's lift: turn +y onto (0, sin lift, -cos lift).
    const Mat4 aim = at({0, 0, 0}, s.look.tail_lift - 90, {1, 0, 0});
    // The shift along +y happens before the aim, so the tail swings about its joint and not about
    // its own middle. The husky's lift of 65 gives a turn of -25 degrees, which takes +y to about
    // (0, 0.91, -0.42), steeply up and slightly back.
    b.add(*Mesh::cylinder("", 0.045f * s.look.stockiness, length, 8), aim * at({0, length / 2, 0}), s.look.coat)
        .add(*Mesh::cylinder("", 0.035f * s.look.stockiness, 0.08f, 8), aim * at({0, length, 0}), s.look.marking);
}

void build_leg(MeshBuilder& b, const BreedShape& s) {
    const float k = s.look.stockiness, leg = s.look.leg_length;
    // The origin is the hip. The paw is 0.06 high and centred at -leg + 0.03, so its sole is at
    // exactly -leg. With the hip placed at the leg's length, the sole lands on y = 0. Stockiness
    // thickens the leg but must not change its length.
    b.add(*box({0.11f * k, 0.2f, 0.13f * k}), Vec3{0, -0.08f, 0}, s.look.coat)  // upper leg
        .add(*Mesh::cylinder("", 0.05f * k, leg, 8), Vec3{0, -leg / 2, 0}, s.look.coat)
        .add(*box({0.1f * k, 0.06f, 0.15f}), Vec3{0, -leg + 0.03f, 0.03f}, s.look.belly);  // paw
}
}  // namespace

const std::array<DogBreed, kDogBreeds>& dog_breeds() {
    static const std::array<DogBreed, kDogBreeds> breeds = [] {
        std::array<DogBreed, kDogBreeds> out{};
        for (int i = 0; i < kDogBreeds; ++i) out[static_cast<size_t>(i)] = kShapes[static_cast<size_t>(i)].look;
        return out;
    }();
    return breeds;
}

DogJoints dog_joints(int breed) {
    const BreedShape& s = shape(breed);
    const Measures m = measures(s);
    // The hips sit inside the body's outline: for the shepherd x = 0.17 - 0.06 = 0.11 and z = 0.4
    // - 0.1 = 0.3.
    const float x = m.body_w / 2 - 0.06f, z = m.body_l / 2 - 0.1f;
    DogJoints j;
    j.body = {0, m.body_y, 0};
    j.head = {0, m.body_y + m.body_h * 0.3f, m.body_l / 2 - 0.04f};
    j.tail = {0, m.body_y + m.body_h * 0.3f, -m.body_l / 2 + 0.02f};
    j.legs = {Vec3{-x, m.leg, z}, Vec3{x, m.leg, z}, Vec3{-x, m.leg, -z}, Vec3{x, m.leg, -z}};
    const float size = s.look.size;
    // The joints take the same scale that make_dog_part gives the meshes, or the parts would come
    // apart. The beagle's hip goes from 0.38 to 0.38 * 0.72, about 0.274, just the length of its
    // scaled leg.
    for (Vec3* p : {&j.body, &j.head, &j.tail}) *p *= size;
    for (Vec3& p : j.legs) p *= size;
    return j;
}

std::string dog_model_name(int breed) { return "dog" + std::to_string(breed); }

std::string dog_part_name(int breed, DogPart part) {
    // Indexed by DogPart, so the order must follow the enum.
    static const char* const kNames[] = {"body", "head", "tail", "leg"};
    return dog_model_name(breed) + "_" + kNames[static_cast<int>(part)];
}

std::shared_ptr<Mesh> make_dog_part(int breed, DogPart part) {
    const BreedShape& s = shape(breed);
    MeshBuilder parts("");
    switch (part) {
        case DogPart::Body: build_body(parts, s); break;
        case DogPart::Head: build_head(parts, s); break;
        case DogPart::Tail: build_tail(parts, s); break;
        case DogPart::Leg: build_leg(parts, s); break;
    }
    // The pieces are joined at shepherd scale first, then the whole is scaled about the origin.
    // The origin is the part's joint, so the joint stays where it is.
    MeshBuilder sized(dog_part_name(breed, part));
    sized.add(*parts.build(), glm::scale(Mat4(1), Vec3(s.look.size)));
    return sized.build();
}

std::shared_ptr<Mesh> make_dog_model(int breed) {
    const DogJoints j = dog_joints(breed);
    MeshBuilder b(dog_model_name(breed));
    b.add(*make_dog_part(breed, DogPart::Body), j.body)
        .add(*make_dog_part(breed, DogPart::Head), j.head)
        .add(*make_dog_part(breed, DogPart::Tail), j.tail);
    // One mesh serves all four legs, which works because build_leg keeps every piece centred on x
    // = 0.
    const auto leg = make_dog_part(breed, DogPart::Leg);
    for (const Vec3& hip : j.legs) b.add(*leg, hip);
    return b.build();
}

}  // namespace engine
