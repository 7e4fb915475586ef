#include "engine/render/place_models.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "engine/render/mesh.h"
#include "engine/render/prop_parts.h"

namespace engine {

namespace {
using namespace parts;
constexpr float kPi = 3.14159265f;

const Color kWhite{0.95f, 0.95f, 0.95f, 1};
const Color kConcrete{0.7f, 0.69f, 0.66f, 1};
const Color kDarkConcrete{0.5f, 0.5f, 0.49f, 1};
const Color kMetal{0.35f, 0.37f, 0.4f, 1};
const Color kSteel{0.62f, 0.65f, 0.68f, 1};
const Color kGlass{0.22f, 0.32f, 0.44f, 1};
const Color kDark{0.07f, 0.07f, 0.08f, 1};
const Color kRed{0.82f, 0.16f, 0.12f, 1};
const Color kYellow{0.96f, 0.74f, 0.1f, 1};
const Color kOrange{0.95f, 0.45f, 0.08f, 1};
const Color kWood{0.5f, 0.36f, 0.22f, 1};
const Color kSnow{0.96f, 0.97f, 1, 1};
const Color kPine{0.18f, 0.4f, 0.26f, 1};
const Color kGrass{0.42f, 0.63f, 0.33f, 1};
const Color kLamp{1, 0.9f, 0.55f, 1};
const Color kPoliceBlue{0.12f, 0.23f, 0.58f, 1};
const Color kFoam{0.92f, 0.97f, 1, 1};

// The size asked for, or the kind's own where none was given (1 x 1 x 1).
Vec3 sized(const Vec3& size, const Vec3& usual) { return size == Vec3(1) ? usual : size; }

Color pick(unsigned v, unsigned salt, std::initializer_list<Color> colours) {
    const auto n = static_cast<unsigned>(colours.size());
    return colours.begin()[std::min(n - 1, static_cast<unsigned>(hash01(v, salt) * static_cast<float>(n)))];
}

// --- the yard and the city ----------------------------------------------------------------

// A row of garage bays with roller doors on the front (-z).
void garage(MeshBuilder& b, const Vec3& size, unsigned) {
    const Vec3 s = sized(size, {24, 5, 10});
    box(b, {0, s.y / 2, 0}, s, Color{0.84f, 0.82f, 0.78f, 1});
    box(b, {0, s.y + 0.2f, 0}, {s.x + 0.6f, 0.4f, s.z + 0.6f}, kDarkConcrete);
    box(b, {0, s.y - 0.5f, -s.z / 2 - 0.05f}, {s.x, 0.5f, 0.1f}, kPoliceBlue);
    const int bays = std::max(1, static_cast<int>(s.x / 5));
    const float bay = s.x / static_cast<float>(bays);
    for (int k = 0; k < bays; ++k) {
        const float x = -s.x / 2 + bay * (static_cast<float>(k) + 0.5f);
        box(b, {x, 1.8f, -s.z / 2 - 0.06f}, {bay - 1.2f, 3.6f, 0.1f}, kSteel);
        for (int r = 1; r < 6; ++r) box(b, {x, 0.6f * static_cast<float>(r), -s.z / 2 - 0.12f}, {bay - 1.2f, 0.06f, 0.04f}, kMetal);
    }
}

// A traffic signal on a post, its lamps facing -z.
void signal(MeshBuilder& b, const Vec3&, unsigned) {
    post(b, {0, 0, 0}, 0.1f, 4.2f, kMetal);
    box(b, {0, 3.6f, 0}, {0.45f, 1.3f, 0.35f}, kDark);
    const Color lamps[] = {{1, 0.15f, 0.1f, 1}, {1, 0.7f, 0.1f, 1}, {0.15f, 0.9f, 0.35f, 1}};
    for (int k = 0; k < 3; ++k) box(b, {0, 4.0f - 0.4f * static_cast<float>(k), -0.19f}, {0.26f, 0.26f, 0.04f}, lamps[k]);
}

// Zebra stripes across a road `size.x` wide.
void crossing(MeshBuilder& b, const Vec3& size, unsigned) {
    const float width = sized(size, {12, 1, 1}).x;
    const int stripes = std::max(2, static_cast<int>(width / 1.2f));
    for (int k = 0; k < stripes; ++k) {
        const float x = -width / 2 + width * (static_cast<float>(k) + 0.5f) / static_cast<float>(stripes);
        box(b, {x, 0.012f, 0}, {0.6f, 0.02f, 3.2f}, kWhite);
    }
}

// A radio mast of lattice, red and white, with a light on top.
void mast(MeshBuilder& b, const Vec3& size, unsigned) {
    const float h = sized(size, {1, 30, 1}).y;
    const int bands = 6;
    for (int k = 0; k < bands; ++k) {
        const float y0 = h * static_cast<float>(k) / bands, y1 = h * static_cast<float>(k + 1) / bands;
        const float w0 = 1.4f * (1 - 0.7f * y0 / h), w1 = 1.4f * (1 - 0.7f * y1 / h);
        const Color c = k % 2 ? kWhite : kRed;
        for (float sx : {-1.f, 1.f})
            for (float sz : {-1.f, 1.f}) beam(b, {sx * w0, y0, sz * w0}, {sx * w1, y1, sz * w1}, 0.14f, c);
        beam(b, {-w1, y1, -w1}, {w1, y1, w1}, 0.08f, c);
    }
    box(b, {0, h + 0.3f, 0}, Vec3(0.5f), kRed);
}

// --- the lake and the harbour -----------------------------------------------------------

// A lighthouse on its rock: a tower in red and white bands, a gallery and a lit lantern.
void lighthouse(MeshBuilder& b, const Vec3& size, unsigned v) {
    const float h = sized(size, {1, 22, 1}).y;
    b.add(*Mesh::sphere("", 1, 4, 8), at({0, 0, 0}, {7, 3.2f, 6}), Color{0.5f, 0.48f, 0.45f, 1});
    b.add(*Mesh::sphere("", 1, 3, 6), at({4, 0.2f, 3}, {3, 2, 3}), shade(Color{0.5f, 0.48f, 0.45f, 1}, 0.85f + 0.1f * hash01(v, 1)));
    const float base = 2.4f, top = 1.5f, y0 = 2.2f;
    const int bands = 5;
    for (int k = 0; k < bands; ++k) {
        const float t0 = static_cast<float>(k) / bands, t1 = static_cast<float>(k + 1) / bands;
        const float r0 = base + (top - base) * t0, r1 = base + (top - base) * t1;
        b.add(*frustum(r0, r1, h / bands, 12), at({0, y0 + h * t0, 0}), k % 2 ? kWhite : kRed);
    }
    const float g = y0 + h;
    b.add(unit_cylinder(), at({0, g + 0.15f, 0}, {2.3f, 0.3f, 2.3f}), kMetal);  // gallery
    b.add(unit_cylinder(), at({0, g + 1.3f, 0}, {1.1f, 2, 1.1f}), kLamp);       // lantern
    b.add(*cone(1.5f, 1.4f, 12), at({0, g + 2.3f, 0}), kRed);
}

// A sailing boat at its water line: a hull, a mast and a white sail (or a coloured one).
void sailboat(MeshBuilder& b, const Vec3&, unsigned v) {
    const float len = 6 + 3 * hash01(v, 1);
    const Color hull = pick(v, 2, {kWhite, Color{0.15f, 0.25f, 0.5f, 1}, Color{0.7f, 0.15f, 0.12f, 1}});
    box(b, {0, 0.2f, 0}, {1.9f, 0.9f, len}, hull);
    b.add(*Mesh::ramp("", 1.9f, 0.9f, 1.6f), at_turned({0, -0.25f, len / 2 + 0.8f}, 180), hull);  // the bow
    box(b, {0, 0.8f, -len * 0.15f}, {1.2f, 0.5f, len * 0.3f}, kWhite);
    const float m = len * 1.3f;
    post(b, {0, 0.6f, len * 0.08f}, 0.07f, m, kSteel);
    const Color sail = pick(v, 3, {kWhite, kWhite, Color{1, 0.85f, 0.4f, 1}, Color{0.95f, 0.5f, 0.45f, 1}});
    panel(b, {0, 1.4f, len * 0.08f + 0.1f}, {0, 0.6f + m, len * 0.08f + 0.1f}, {0, 1.4f, -len * 0.45f}, sail);
    panel(b, {0, 1.4f, len * 0.08f + 0.2f}, {0, 0.4f + m * 0.85f, len * 0.08f + 0.2f}, {0, 1.3f, len * 0.5f}, shade(sail, 0.93f));
}

// A channel buoy, red or green.
void buoy(MeshBuilder& b, const Vec3&, unsigned v) {
    const Color c = v % 2 ? kRed : Color{0.1f, 0.6f, 0.25f, 1};
    b.add(unit_cylinder(), at({0, 0, 0}, {0.7f, 1, 0.7f}), c);
    b.add(*cone(0.5f, 1.2f, 8), at({0, 0.5f, 0}), c);
    box(b, {0, 1.8f, 0}, Vec3(0.25f), kLamp);
}

// A quayside container crane: two portal frames on rails, the machinery house on top, its boom
// reaching out over the water (-z) and its back reach over the quay.
void crane(MeshBuilder& b, const Vec3&, unsigned v) {
    const Color paint = pick(v, 1, {Color{0.85f, 0.25f, 0.12f, 1}, Color{0.15f, 0.4f, 0.75f, 1}, kYellow});
    const float gauge = 16, span = 12, h = 32;
    for (float x : {-span / 2, span / 2}) {
        for (float z : {-gauge / 2, gauge / 2}) {
            box(b, {x, h / 2, z}, {1, h, 1}, paint);
            box(b, {x, 0.5f, z}, {1.8f, 1, 2.4f}, kMetal);  // bogies
        }
        box(b, {x, h - 2, 0}, {1, 1.2f, gauge}, paint);
        beam(b, {x, 2, -gauge / 2}, {x, h - 2, gauge / 2}, 0.5f, paint);
        box(b, {x, 12, 0}, {0.8f, 0.8f, gauge}, paint);
    }
    box(b, {0, h - 2, -gauge / 2}, {span + 1, 1.2f, 1}, paint);
    box(b, {0, h - 2, gauge / 2}, {span + 1, 1.2f, 1}, paint);
    // The boom and its back reach, with the stays from the apex.
    box(b, {0, h + 2, -12}, {3, 1.6f, 56}, paint);
    box(b, {0, h + 4, 6}, {8, 4, 8}, kWhite);  // machinery house
    box(b, {0, h + 1, -26}, {3.2f, 1.6f, 3}, kMetal);  // trolley
    box(b, {0, h - 6, -26}, {3, 1, 6}, kMetal);        // spreader on its ropes
    for (float x : {-span / 2, span / 2}) {
        const Vec3 apex(x * 0.3f, h + 14, 2);
        beam(b, {x, h, -gauge / 2}, apex, 0.6f, paint);
        beam(b, {x, h, gauge / 2}, apex, 0.6f, paint);
    }
    const DetailScope near(b, Detail::Near);  // ropes and stays: threads from afar
    for (float x : {-0.8f, 0.8f}) beam(b, {x, h + 1, -26}, {x, h - 6, -26}, 0.08f, kDark);
    for (float x : {-span / 2, span / 2}) {
        const Vec3 apex(x * 0.3f, h + 14, 2);
        beam(b, apex, {0, h + 2.8f, -38}, 0.2f, kMetal);
        beam(b, apex, {0, h + 2.8f, -18}, 0.2f, kMetal);
        beam(b, apex, {0, h + 2.8f, 14}, 0.2f, kMetal);
    }
}

// A shipping container along z, its ribbed sides in one of the lines' colours.
void container(MeshBuilder& b, const Vec3&, unsigned v) {
    const Color c = pick(v, 1, {Color{0.75f, 0.18f, 0.12f, 1}, Color{0.16f, 0.36f, 0.66f, 1}, Color{0.2f, 0.55f, 0.32f, 1},
                                 Color{0.92f, 0.55f, 0.12f, 1}, Color{0.55f, 0.57f, 0.6f, 1}, Color{0.9f, 0.9f, 0.88f, 1},
                                 Color{0.45f, 0.22f, 0.5f, 1}});
    box(b, {0, 1.3f, 0}, {2.44f, 2.6f, 12.2f}, c);
    const DetailScope near(b, Detail::Near);  // doors and ribs stand out 5 cm: nothing from afar
    box(b, {0, 1.3f, 6.12f}, {2.3f, 2.4f, 0.06f}, shade(c, 0.7f));  // doors
    for (int k = -2; k <= 2; ++k) box(b, {0, 1.3f, static_cast<float>(k) * 2.4f}, {2.54f, 2.5f, 0.25f}, shade(c, 0.8f));
}

// A cargo ship at its water line along z, its bridge aft (+z) and containers on deck.
void ship(MeshBuilder& b, const Vec3& size, unsigned v) {
    const float len = sized(size, {1, 1, 90}).z, beam_w = std::max(10.f, len * 0.16f);
    const Color hull = pick(v, 1, {Color{0.12f, 0.2f, 0.38f, 1}, Color{0.2f, 0.22f, 0.24f, 1}, Color{0.55f, 0.12f, 0.1f, 1}});
    box(b, {0, 0.2f, 0}, {beam_w, 1.6f, len * 0.9f}, Color{0.6f, 0.12f, 0.1f, 1});  // boot topping
    box(b, {0, 3.2f, 0}, {beam_w, 4.4f, len * 0.9f}, hull);
    b.add(*Mesh::ramp("", beam_w, 5.4f, len * 0.12f), at_turned({0, 0.5f, -len * 0.45f - len * 0.06f}, 180), hull);
    box(b, {0, 5.5f, 0}, {beam_w - 0.6f, 0.2f, len * 0.9f}, kDarkConcrete);  // deck
    // The bridge and the funnel, aft.
    box(b, {0, 10, len * 0.36f}, {beam_w - 1, 9, len * 0.1f}, kWhite);
    box(b, {0, 13, len * 0.36f - len * 0.05f - 0.05f}, {beam_w - 1.5f, 1.2f, 0.1f}, kGlass);
    box(b, {0, 15.5f, len * 0.41f}, {3, 4, 4}, pick(v, 2, {kRed, kYellow, kPoliceBlue}));
    // Containers on deck, in stacks of the lines' colours.
    const int bays = std::max(1, static_cast<int>(len * 0.6f / 12.5f));
    for (int k = 0; k < bays; ++k) {
        const float z = len * 0.28f - 12.5f * (static_cast<float>(k) + 0.5f);
        const int rows = static_cast<int>(beam_w / 2.6f);
        for (int r = 0; r < rows; ++r) {
            const int tiers = 1 + static_cast<int>(hash01(v + k * 7u + r, 3) * 3);
            const float x = -beam_w / 2 + 1.4f + 2.55f * static_cast<float>(r);
            const Color c = pick(v + k * 13u + r, 4, {kRed, Color{0.16f, 0.36f, 0.66f, 1}, Color{0.2f, 0.55f, 0.32f, 1}, kOrange,
                                                      Color{0.85f, 0.85f, 0.82f, 1}});
            box(b, {x, 5.6f + 1.3f * static_cast<float>(tiers), z}, {2.44f, 2.6f * static_cast<float>(tiers), 12.2f}, c);
        }
    }
}

// A timber pier along z on its piles, its deck's top at y = 0.
void pier(MeshBuilder& b, const Vec3& size, unsigned) {
    const Vec3 s = sized(size, {5, 1, 30});
    box(b, {0, -0.2f, 0}, {s.x, 0.4f, s.z}, kWood);
    const int piles = std::max(1, static_cast<int>(s.z / 4));
    for (int k = 0; k <= piles; ++k)
        for (float x : {-s.x / 2 + 0.3f, s.x / 2 - 0.3f})
            post(b, {x, -4, -s.z / 2 + s.z * static_cast<float>(k) / static_cast<float>(piles)}, 0.22f, 4, shade(kWood, 0.7f));
    const DetailScope near(b, Detail::Near);  // the rails are under a pixel from afar
    for (float x : {-s.x / 2 + 0.1f, s.x / 2 - 0.1f}) box(b, {x, 0.5f, 0}, {0.1f, 0.1f, s.z}, shade(kWood, 0.85f));
}

// A quay of concrete, its top at y = 0: a yellow edge line and bollards along its -z edge.
void quay(MeshBuilder& b, const Vec3& size, unsigned) {
    const Vec3 s = sized(size, {60, 5, 30});
    box(b, {0, -s.y / 2, 0}, s, kConcrete);
    box(b, {0, 0.01f, -s.z / 2 + 1}, {s.x, 0.03f, 0.3f}, kYellow);
    const int bollards = std::max(1, static_cast<int>(s.x / 12));
    for (int k = 0; k < bollards; ++k)
        post(b, {-s.x / 2 + s.x * (static_cast<float>(k) + 0.5f) / static_cast<float>(bollards), 0, -s.z / 2 + 0.5f}, 0.3f,
             0.7f, kDark);
}

// --- the canyon and the mountain pass ----------------------------------------------------

// A block of layered rock, `size` big and standing on y = 0: bands of stone, each a little in
// or out from the one under it and broken into chunks, so the wall reads as strata.
void strata(MeshBuilder& b, const Vec3& size, unsigned v, std::initializer_list<Color> bands) {
    const Vec3 s = sized(size, {40, 30, 20});
    const int layers = std::clamp(static_cast<int>(s.y / 5), 2, 9);
    const int chunks = std::clamp(static_cast<int>(s.x / 14), 1, 6);
    float y = 0;
    for (int l = 0; l < layers; ++l) {
        const float h = s.y / static_cast<float>(layers) * (0.8f + 0.4f * hash01(v + l, 1));
        const float top = l == layers - 1 ? s.y : std::min(s.y, y + h);
        const Color band = shade(bands.begin()[static_cast<size_t>(l) % bands.size()], 0.9f + 0.15f * hash01(v + l, 2));
        // Narrower towards the top, as weathered rock is.
        const float taper = 1 - 0.25f * static_cast<float>(l) / static_cast<float>(layers);
        const float w = s.x / static_cast<float>(chunks);
        {
            const DetailScope near(b, chunks > 1 ? Detail::Near : Detail::Both);
            for (int c = 0; c < chunks; ++c) {
                const float x = -s.x / 2 + w * (static_cast<float>(c) + 0.5f);
                const float d = s.z * taper * (0.82f + 0.3f * hash01(v + l * 17u + c, 3));
                const float dz = s.z * 0.1f * (hash01(v + l * 5u + c, 4) - 0.5f);
                box(b, {x * taper, (y + top) / 2, dz}, {w * taper * 1.04f, top - y, d}, band);
            }
        }
        // From afar the band is one block, as deep as its chunks are on the whole.
        if (chunks > 1) {
            const DetailScope far(b, Detail::Far);
            box(b, {0, (y + top) / 2, 0}, {s.x * taper * (1 + 0.04f / static_cast<float>(chunks)), top - y, s.z * taper * 0.97f}, band);
        }
        y = top;
    }
}

void sandstone(MeshBuilder& b, const Vec3& size, unsigned v) {
    strata(b, size, v, {{0.74f, 0.4f, 0.24f, 1}, {0.84f, 0.55f, 0.33f, 1}, {0.66f, 0.33f, 0.2f, 1},
                        {0.9f, 0.7f, 0.5f, 1}, {0.78f, 0.46f, 0.28f, 1}});
}

void granite(MeshBuilder& b, const Vec3& size, unsigned v) {
    strata(b, size, v, {{0.52f, 0.52f, 0.5f, 1}, {0.6f, 0.59f, 0.56f, 1}, {0.45f, 0.45f, 0.45f, 1},
                        {0.66f, 0.64f, 0.6f, 1}});
}

// A natural arch of sandstone: two legs and a span of layered rock over the gap.
void arch(MeshBuilder& b, const Vec3& size, unsigned v) {
    const Vec3 s = sized(size, {30, 24, 8});
    const float leg = s.x * 0.22f, span_h = s.y * 0.28f;
    for (float side : {-1.f, 1.f}) {
        MeshBuilder part("");
        sandstone(part, {leg, s.y - span_h * 0.5f, s.z}, v + (side > 0 ? 3u : 0u));
        b.add(*part.build(), at({side * (s.x - leg) / 2, 0, 0}));
    }
    // The span, thicker at its ends than in the middle.
    const int steps = 5;
    for (int k = 0; k < steps; ++k) {
        const float t = (static_cast<float>(k) + 0.5f) / steps - 0.5f;  // -0.5 .. 0.5
        const float thick = span_h * (0.55f + 0.9f * t * t * 4 * 0.5f);
        const Color c = shade(Color{0.8f, 0.5f, 0.3f, 1}, 0.9f + 0.15f * hash01(v + k, 5));
        box(b, {t * (s.x - leg * 0.5f), s.y - thick / 2, 0}, {(s.x - leg * 0.5f) / steps * 1.05f, thick, s.z * 0.9f}, c);
    }
    box(b, {0, s.y - span_h * 0.15f, 0}, {s.x * 0.9f, span_h * 0.3f, s.z}, Color{0.86f, 0.6f, 0.38f, 1});
}

// A sandstone boulder, half buried, with a smaller one against it.
void boulder(MeshBuilder& b, const Vec3& size, unsigned v) {
    const float k = sized(size, {3, 3, 3}).y / 3;
    const Color c = shade(Color{0.76f, 0.45f, 0.27f, 1}, 0.85f + 0.25f * hash01(v, 1));
    b.add(*Mesh::sphere("", 1, 3, 6), at({0, 0.8f * k, 0}, Vec3(2.2f + hash01(v, 2), 1.8f, 2 + hash01(v, 3)) * k), c);
    b.add(*Mesh::sphere("", 1, 3, 5), at({1.8f * k, 0.4f * k, 1.2f * k}, Vec3(1.1f, 0.9f, 1.2f) * k), shade(c, 0.9f));
}

// A mountain: a faceted cone of grey rock whose upper part is snow.
void peak(MeshBuilder& b, const Vec3& size, unsigned v) {
    const Vec3 s = sized(size, {180, 160, 1});
    const float r = s.x, h = s.y;
    constexpr int kSides = 9;
    const float snow_line = 0.55f + 0.1f * hash01(v, 1);
    Vec3 foot[kSides], line[kSides];
    for (int i = 0; i < kSides; ++i) {
        const float a = 2 * kPi * (static_cast<float>(i) + 0.3f * hash01(v + i, 2)) / kSides;
        const float rr = r * (0.75f + 0.4f * hash01(v + i, 3));
        foot[i] = {std::sin(a) * rr, 0, std::cos(a) * rr};
        line[i] = {foot[i].x * (1 - snow_line) * (0.9f + 0.2f * hash01(v + i, 4)), h * snow_line,
                   foot[i].z * (1 - snow_line) * (0.9f + 0.2f * hash01(v + i, 5))};
    }
    const Vec3 top(r * 0.08f * (hash01(v, 6) - 0.5f), h, r * 0.08f * (hash01(v, 7) - 0.5f));
    Mesh m;
    auto tri = [&m](const Vec3& p0, const Vec3& p1, const Vec3& p2, const Color& c) {
        const Vec3 n = glm::normalize(glm::cross(p1 - p0, p2 - p0));
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        for (const Vec3& p : {p0, p1, p2}) m.vertices.push_back({p, n, {0, 0}, c});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    };
    const Color rock{0.5f, 0.5f, 0.52f, 1};
    for (int i = 0; i < kSides; ++i) {
        const int j = (i + 1) % kSides;
        const Color face = shade(rock, 0.8f + 0.35f * hash01(v + i, 8));
        tri(foot[i], foot[j], line[j], face);
        tri(foot[i], line[j], line[i], shade(face, 0.95f));
        tri(line[i], line[j], top, shade(kSnow, 0.9f + 0.1f * hash01(v + i, 9)));
    }
    b.add(m, Mat4(1));
}

// A pine with snow on its boughs.
void snow_pine(MeshBuilder& b, const Vec3&, unsigned v) {
    const float h = 6 + 5 * hash01(v, 1);
    post(b, {0, 0, 0}, 0.25f, h * 0.3f, Color{0.4f, 0.28f, 0.18f, 1});
    b.add(*cone(2, h * 0.5f, 7), at({0, h * 0.2f, 0}), kPine);
    b.add(*cone(1.5f, h * 0.45f, 7), at({0, h * 0.45f, 0}), shade(kPine, 1.1f));
    b.add(*cone(0.8f, h * 0.22f, 7), at({0, h * 0.78f, 0}), kSnow);
}

// A tunnel's portal, `size.x` by `size.y`, in a face of rock; the road runs in along +z.
void tunnel(MeshBuilder& b, const Vec3& size, unsigned v) {
    const Vec3 s = sized(size, {14, 8, 1});
    const float w = s.x, h = s.y;
    MeshBuilder rock("");
    granite(rock, {w * 4, h * 3.2f, 30}, v);
    b.add(*rock.build(), at({0, 0, 16}));
    // The portal: a concrete frame round a dark bore reaching back into the rock.
    box(b, {0, h / 2, 30}, {w, h, 60}, kDark);
    box(b, {-w / 2 - 1, h / 2 + 0.5f, 0.8f}, {2, h + 1, 1.6f}, kConcrete);
    box(b, {w / 2 + 1, h / 2 + 0.5f, 0.8f}, {2, h + 1, 1.6f}, kConcrete);
    box(b, {0, h + 1.5f, 0.8f}, {w + 4, 3, 1.6f}, kConcrete);
    box(b, {0, h + 1.5f, -0.05f}, {w * 0.6f, 1, 0.1f}, kYellow);  // the name board
    for (float x : {-w / 2 + 0.5f, w / 2 - 0.5f}) box(b, {x, h - 0.6f, 2}, {0.4f, 0.3f, 0.3f}, kLamp);
}

// --- the roadworks -----------------------------------------------------------------------

// A red and white barrier along z on a concrete foot.
void barrier(MeshBuilder& b, const Vec3& size, unsigned) {
    const float len = sized(size, {1, 1, 4}).z;
    box(b, {0, 0.25f, 0}, {0.6f, 0.5f, len}, kConcrete);
    const int blocks = std::max(1, static_cast<int>(len / 1));
    for (int k = 0; k < blocks; ++k)
        box(b, {0, 0.8f, -len / 2 + len * (static_cast<float>(k) + 0.5f) / static_cast<float>(blocks)},
            {0.35f, 0.6f, len / static_cast<float>(blocks)}, k % 2 ? kWhite : kRed);
}

// A tracked digger, yellow, its arm reaching forward (-z) with the bucket down.
void digger(MeshBuilder& b, const Vec3&, unsigned v) {
    for (float x : {-1.3f, 1.3f}) box(b, {x, 0.5f, 0}, {0.8f, 1, 4.6f}, kDark);
    box(b, {0, 1.2f, 0}, {2.6f, 0.4f, 3.6f}, kMetal);
    const float turn = 30 * (hash01(v, 1) - 0.5f);
    MeshBuilder upper("");
    box(upper, {0, 2.1f, 0.6f}, {2.8f, 1.4f, 3.2f}, kYellow);
    box(upper, {-0.6f, 3.3f, -0.3f}, {1.4f, 1.4f, 1.6f}, kYellow);
    box(upper, {-0.6f, 3.35f, -1.12f}, {1.2f, 1.0f, 0.05f}, kGlass);
    const Vec3 shoulder(0.6f, 2.6f, -0.8f), elbow(0.6f, 5.6f, -4.2f), wrist(0.6f, 1.2f, -6.4f);
    beam(upper, shoulder, elbow, 0.6f, kYellow);
    beam(upper, elbow, wrist, 0.45f, kYellow);
    box(upper, wrist + Vec3(0, -0.2f, 0), {1.2f, 0.9f, 1}, kDark);
    b.add(*upper.build(), at_turned({0, 0, 0}, turn));
}

// A bridge pier of the overpass: a column and its hammerhead cap, `size.y` high.
void pillar(MeshBuilder& b, const Vec3& size, unsigned) {
    const Vec3 s = sized(size, {10, 9, 1});
    box(b, {0, (s.y - 1.2f) / 2, 0}, {1.8f, s.y - 1.2f, 1.8f}, kConcrete);
    box(b, {0, s.y - 0.6f, 0}, {s.x, 1.2f, 2.2f}, shade(kConcrete, 0.92f));
    box(b, {0, 0.2f, 0}, {3.2f, 0.4f, 3.2f}, kDarkConcrete);
}

// A length of the overpass's deck along z, its underside at y = 0: girders under a slab, and
// the rods of the reinforcement sticking out of its unfinished end (+z).
void deck(MeshBuilder& b, const Vec3& size, unsigned) {
    const Vec3 s = sized(size, {10, 1.4f, 30});
    for (float x : {-s.x / 3, 0.f, s.x / 3}) box(b, {x, s.y * 0.3f, 0}, {0.8f, s.y * 0.6f, s.z}, kDarkConcrete);
    box(b, {0, s.y * 0.8f, 0}, {s.x, s.y * 0.4f, s.z}, kConcrete);
    for (float x : {-s.x / 2 + 0.2f, s.x / 2 - 0.2f}) box(b, {x, s.y + 0.5f, 0}, {0.3f, 1, s.z}, kConcrete);
    for (int k = 0; k < 8; ++k)
        box(b, {-s.x / 2 + s.x * (static_cast<float>(k) + 0.5f) / 8, s.y * 0.8f, s.z / 2 + 0.6f}, {0.08f, 0.08f, 1.2f},
            Color{0.45f, 0.25f, 0.15f, 1});
}

// A site cabin on blocks, with windows and a door.
void hut(MeshBuilder& b, const Vec3&, unsigned v) {
    const Color c = pick(v, 1, {kWhite, Color{0.3f, 0.45f, 0.7f, 1}, kYellow});
    box(b, {0, 1.55f, 0}, {6, 2.6f, 2.5f}, c);
    box(b, {0, 0.13f, 0}, {5.4f, 0.26f, 2.2f}, kDarkConcrete);
    for (float x : {-1.8f, 0.8f}) box(b, {x, 1.8f, -1.27f}, {1.2f, 0.8f, 0.05f}, kGlass);
    box(b, {2.2f, 1.3f, -1.27f}, {0.9f, 1.9f, 0.05f}, shade(c, 0.7f));
}

// A pile of sand or gravel.
void pile(MeshBuilder& b, const Vec3& size, unsigned v) {
    const Vec3 s = sized(size, {5, 3, 1});
    const Color c = pick(v, 1, {Color{0.78f, 0.66f, 0.45f, 1}, Color{0.6f, 0.58f, 0.55f, 1}, Color{0.55f, 0.42f, 0.3f, 1}});
    b.add(*cone(s.x, s.y, 9), at({0, 0, 0}), c);
}

// --- the reservoir -----------------------------------------------------------------------

// An arched dam wall seen from below (-z): its face stepped in lifts, a road and parapet on
// its crest with two gate towers, and the spillway down its middle, white with water.
void dam(MeshBuilder& b, const Vec3& size, unsigned) {
    const Vec3 s = sized(size, {260, 55, 1});
    const float w = s.x, h = s.y, radius = w * 0.9f;
    const float half_angle = std::asin(std::min(0.95f, w / 2 / radius));
    constexpr int kSegments = 14;
    const float spill = w * 0.12f;
    for (int k = 0; k < kSegments; ++k) {
        const float a = -half_angle + 2 * half_angle * (static_cast<float>(k) + 0.5f) / kSegments;
        const float x = std::sin(a) * radius, z = std::cos(a) * radius - radius;
        const float piece = 2 * half_angle * radius / kSegments * 1.04f;
        const float deg = a * 180 / kPi;
        // Three lifts, each set back from the one below, so the face reads as battered.
        for (int lift = 0; lift < 3; ++lift) {
            const float y0 = h * static_cast<float>(lift) / 3, y1 = h * static_cast<float>(lift + 1) / 3;
            const float depth = 14 - 4 * static_cast<float>(lift);
            box_turned(b, {x, (y0 + y1) / 2, z + (14 - depth) / 2}, deg, {piece, y1 - y0, depth},
                       shade(kConcrete, 0.96f + 0.06f * static_cast<float>(lift % 2) - 0.05f * hash01(k, 1)));
        }
        box_turned(b, {x, h + 0.6f, z + 5}, deg, {piece, 1.2f, 1}, kWhite);  // parapet
        box_turned(b, {x, h + 0.6f, z + 12}, deg, {piece, 1.2f, 1}, kWhite);
        if (std::abs(x) < spill) continue;
        box_turned(b, {x, h * 0.5f, z - 0.1f}, deg, {0.4f, h, 0.2f}, kDarkConcrete);  // joint
    }
    // The spillway: steps of white water from the crest to the foot between two walls.
    constexpr int kSteps = 9;
    for (int k = 0; k < kSteps; ++k) {
        const float t = static_cast<float>(k) / kSteps;
        const float y = h * (1 - t) - h / kSteps / 2;
        box(b, {0, y, -1 - 14 * t}, {spill * 2, h / kSteps, 2 + 14 * (1 - t)}, shade(kFoam, 0.9f + 0.1f * (k % 2)));
    }
    for (float x : {-spill - 1, spill + 1}) box(b, {x, h / 2, -7}, {2, h + 2, 16}, kDarkConcrete);
    b.add(*Mesh::sphere("", 1, 3, 10), at({0, 0, -18}, {spill * 1.4f, 2.5f, 10}), kFoam);  // the plunge pool's spray
    // Gate towers on the crest.
    for (float x : {-w * 0.3f, w * 0.3f}) {
        const float z = std::cos(std::asin(x / radius)) * radius - radius;
        box(b, {x, h + 5, z + 8}, {8, 10, 8}, kWhite);
        box(b, {x, h + 10.5f, z + 8}, {9, 1, 9}, kRed);
    }
}

// A rounded green hill, `size.x` across and `size.y` high.
void hill(MeshBuilder& b, const Vec3& size, unsigned v) {
    const Vec3 s = sized(size, {120, 40, 1});
    b.add(*Mesh::sphere("", 1, 5, 12), at({0, 0, 0}, {s.x / 2, s.y, s.x / 2 * (0.8f + 0.4f * hash01(v, 1))}),
          shade(kGrass, 0.85f + 0.2f * hash01(v, 2)));
}

// --- the industrial estate ---------------------------------------------------------------

// A warehouse: ribbed walls, a pitched or saw-tooth roof, roller doors and a loading dock on
// its front (-z).
void shed(MeshBuilder& b, const Vec3& size, unsigned v) {
    const Vec3 s = sized(size, {40, 10, 30});
    const Color wall = pick(v, 1, {Color{0.55f, 0.62f, 0.7f, 1}, Color{0.75f, 0.74f, 0.68f, 1}, Color{0.42f, 0.55f, 0.45f, 1},
                                   Color{0.8f, 0.6f, 0.4f, 1}});
    box(b, {0, s.y / 2, 0}, s, wall);
    const int ribs = std::max(2, static_cast<int>(s.x / 4));
    for (int k = 0; k <= ribs; ++k) {
        const DetailScope near(b, Detail::Near);  // 20 cm out of the wall
        const float x = -s.x / 2 + s.x * static_cast<float>(k) / static_cast<float>(ribs);
        box(b, {x, s.y / 2, -s.z / 2 - 0.1f}, {0.3f, s.y, 0.2f}, shade(wall, 0.8f));
        box(b, {x, s.y / 2, s.z / 2 + 0.1f}, {0.3f, s.y, 0.2f}, shade(wall, 0.8f));
    }
    const Color roof = shade(wall, 0.7f);
    if (hash01(v, 2) < 0.5f) {
        // A pitched roof along x: two slopes meeting over the middle.
        const float rise = s.z * 0.18f;
        for (float side : {-1.f, 1.f})
            b.add(*Mesh::ramp("", s.x + 0.6f, rise, s.z / 2 + 0.4f),
                  at_turned({0, s.y, side * (s.z / 4 + 0.1f)}, side > 0 ? 180.f : 0.f), roof);
    } else {
        // Saw teeth along z, their glazed faces north (+z).
        const int teeth = std::max(1, static_cast<int>(s.z / 8));
        const float tooth = s.z / static_cast<float>(teeth);
        for (int k = 0; k < teeth; ++k) {
            const float z = -s.z / 2 + tooth * (static_cast<float>(k) + 0.5f);
            b.add(*Mesh::ramp("", s.x, 3, tooth), at({0, s.y, z}), roof);
            box(b, {0, s.y + 1.5f, z + tooth / 2 - 0.05f}, {s.x * 0.95f, 2.6f, 0.1f}, kGlass);
        }
    }
    // Doors and the dock in front of them.
    const int doors = std::max(1, static_cast<int>(s.x / 12));
    for (int k = 0; k < doors; ++k) {
        const float x = -s.x / 2 + s.x * (static_cast<float>(k) + 0.5f) / static_cast<float>(doors);
        box(b, {x, 1.2f + 2.3f, -s.z / 2 - 0.15f}, {4.5f, 4.6f, 0.1f}, kSteel);
        for (float dx : {-2.f, 2.f}) box(b, {x + dx, 1.3f, -s.z / 2 - 2.3f}, {0.3f, 0.4f, 0.2f}, kDark);  // buffers
    }
    box(b, {0, 0.6f, -s.z / 2 - 1.1f}, {s.x * 0.9f, 1.2f, 2.2f}, kConcrete);
    box(b, {-s.x * 0.3f, s.y - 1.5f, -s.z / 2 - 0.2f}, {s.x * 0.3f, 1.8f, 0.1f}, pick(v, 3, {kRed, kPoliceBlue, kYellow}));
}

// A loading yard's concrete apron, painted with its bays' lines.
void slab(MeshBuilder& b, const Vec3& size, unsigned) {
    const Vec3 s = sized(size, {30, 1, 18});
    box(b, {0, 0.03f, 0}, {s.x, 0.06f, s.z}, kConcrete);
    const int bays = std::max(1, static_cast<int>(s.x / 4));
    const DetailScope near(b, Detail::Near);  // paint on the ground
    for (int k = 0; k <= bays; ++k)
        box(b, {-s.x / 2 + s.x * static_cast<float>(k) / static_cast<float>(bays), 0.065f, s.z / 4}, {0.15f, 0.02f, s.z / 2},
            kYellow);
}

// A block of concrete standing in the water under a tower, `size` big.
void caisson(MeshBuilder& b, const Vec3& size, unsigned) {
    const Vec3 s = sized(size, {6, 6, 6});
    box(b, {0, s.y / 2, 0}, s, kDarkConcrete);
    box(b, {0, s.y - 0.2f, 0}, {s.x + 0.4f, 0.4f, s.z + 0.4f}, kConcrete);
}

// A factory chimney, tapering, with red and white bands at its top and a wisp of smoke.
void chimney(MeshBuilder& b, const Vec3& size, unsigned v) {
    const float h = sized(size, {1, 45, 1}).y;
    box(b, {0, 2, 0}, {6, 4, 6}, Color{0.6f, 0.32f, 0.22f, 1});
    b.add(*frustum(2.4f, 1.5f, h * 0.8f, 12), at({0, 4, 0}), Color{0.68f, 0.38f, 0.26f, 1});
    for (int k = 0; k < 3; ++k) {
        const float y0 = 4 + h * 0.8f + h * 0.06f * static_cast<float>(k);
        const float r = 1.5f - 0.06f * static_cast<float>(k);
        b.add(*frustum(r, r - 0.06f, h * 0.06f, 12), at({0, y0, 0}), k % 2 ? kWhite : kRed);
    }
    const float top = 4 + h * 0.98f;
    for (int k = 0; k < 3; ++k) {
        const float f = static_cast<float>(k);
        b.add(*Mesh::sphere("", 1, 3, 6), at({1.5f * f, top + 2 + 3 * f, 0.5f * f}, Vec3(1.6f + f * 0.9f)),
              shade(Color{0.85f, 0.85f, 0.86f, 1}, 1 - 0.05f * f * hash01(v, 1)));
    }
}

// A storage tank: a drum with a shallow cone roof, a ring of railing round its top and a ladder.
void tank(MeshBuilder& b, const Vec3& size, unsigned v) {
    const Vec3 s = sized(size, {8, 12, 1});
    const Color c = pick(v, 1, {kWhite, Color{0.8f, 0.82f, 0.84f, 1}, Color{0.35f, 0.55f, 0.4f, 1}});
    b.add(unit_cylinder(), at({0, s.y / 2, 0}, {s.x, s.y, s.x}), c);
    b.add(*cone(s.x * 1.02f, s.x * 0.25f, 12), at({0, s.y, 0}), shade(c, 0.92f));
    b.add(unit_cylinder(), at({0, s.y * 0.3f, 0}, {s.x * 1.01f, 0.6f, s.x * 1.01f}), shade(c, 0.8f));
    box(b, {0, s.y / 2, -s.x - 0.2f}, {0.6f, s.y, 0.15f}, kMetal);
    b.add(unit_cylinder(), at({0, s.y * 0.6f, 0}, {s.x * 0.7f, 0.1f, s.x * 0.7f}), c);
}

// A lorry parked at a dock: cab forward (-z), a box trailer behind.
void lorry(MeshBuilder& b, const Vec3&, unsigned v) {
    const Color cab = pick(v, 1, {kRed, kPoliceBlue, kWhite, kYellow, Color{0.2f, 0.5f, 0.3f, 1}});
    box(b, {0, 1.9f, -6}, {2.4f, 2.6f, 2.2f}, cab);
    box(b, {0, 2.6f, -7.12f}, {2.1f, 0.9f, 0.05f}, kGlass);
    box(b, {0, 2.4f, 1.6f}, {2.5f, 3, 12}, pick(v, 2, {kWhite, Color{0.7f, 0.72f, 0.75f, 1}, kOrange}));
    box(b, {0, 0.7f, -2}, {1.2f, 0.4f, 16}, kDark);
    for (float z : {-6.3f, -4.6f, 4.5f, 6.f}) {
        for (float x : {-1.05f, 1.05f}) box(b, {x, 0.5f, z}, {0.4f, 1, 1}, kDark);
    }
}

// A pipe rack along z: trestles carrying three pipes.
void pipes(MeshBuilder& b, const Vec3& size, unsigned) {
    const float len = sized(size, {1, 1, 30}).z;
    const int bents = std::max(1, static_cast<int>(len / 8));
    for (int k = 0; k <= bents; ++k) {
        const float z = -len / 2 + len * static_cast<float>(k) / static_cast<float>(bents);
        for (float x : {-1.5f, 1.5f}) box(b, {x, 2.5f, z}, {0.3f, 5, 0.3f}, kMetal);
        box(b, {0, 5, z}, {3.6f, 0.3f, 0.3f}, kMetal);
    }
    const Color colours[] = {kSteel, kYellow, Color{0.3f, 0.5f, 0.75f, 1}};
    for (int k = 0; k < 3; ++k)
        b.add(unit_cylinder(), glm::rotate(at({-1 + static_cast<float>(k), 5.45f, 0}), kPi / 2, Vec3(1, 0, 0)) *
                                   glm::scale(Mat4(1), {0.3f, len, 0.3f}), colours[k]);
}

// --- the finale --------------------------------------------------------------------------

// A bridge's tower straddling the road: two legs `size.x` apart, joined by beams, and a fan of
// stays each way along the road down to the deck's edges.
void bridge_tower(MeshBuilder& b, const Vec3& size, unsigned) {
    const Vec3 s = sized(size, {16, 40, 1});
    const float half = s.x / 2, h = s.y;
    const Color c{0.86f, 0.84f, 0.8f, 1};
    for (float side : {-1.f, 1.f}) {
        beam(b, {side * (half + 1.2f), -6, 0}, {side * (half + 0.3f), h, 0}, 2.2f, c);
        // The stays, to the deck's edge at the railing's line.
        for (int k = 1; k <= 5; ++k) {
            const float d = 14 * static_cast<float>(k);
            for (float dir : {-1.f, 1.f})
                beam(b, {side * (half + 0.3f), h - 2 - 1.5f * static_cast<float>(k), 0}, {side * (half - 1.1f), 1.2f, dir * d},
                     0.14f, kWhite);
        }
    }
    box(b, {0, h - 1, 0}, {s.x + 2, 2.5f, 2}, c);
    box(b, {0, h * 0.55f, 0}, {s.x + 2, 1.8f, 1.8f}, c);
    box(b, {0, h + 0.8f, 0}, {s.x + 2.4f, 0.6f, 2.4f}, shade(c, 0.8f));
    for (float side : {-1.f, 1.f}) box(b, {side * (half + 0.3f), h + 1.6f, 0}, Vec3(0.6f), kRed);
}

using Builder = std::function<void(MeshBuilder&, const Vec3&, unsigned)>;

const std::unordered_map<std::string, Builder>& builders() {
    static const std::unordered_map<std::string, Builder> table = {
        {"garage", garage},       {"signal", signal},     {"crossing", crossing},   {"mast", mast},
        {"lighthouse", lighthouse}, {"sailboat", sailboat}, {"buoy", buoy},         {"crane", crane},
        {"container", container}, {"ship", ship},         {"pier", pier},           {"quay", quay},
        {"sandstone", sandstone}, {"granite", granite},   {"arch", arch},           {"boulder", boulder},
        {"peak", peak},           {"snow_pine", snow_pine}, {"tunnel", tunnel},     {"barrier", barrier},
        {"digger", digger},       {"pillar", pillar},     {"deck", deck},           {"hut", hut},
        {"pile", pile},           {"dam", dam},           {"hill", hill},           {"shed", shed},
        {"chimney", chimney},     {"slab", slab},         {"caisson", caisson},
        {"tank", tank},         {"lorry", lorry},         {"pipes", pipes},
        {"bridge_tower", bridge_tower},
    };
    return table;
}
}  // namespace

bool build_place_prop(MeshBuilder& b, const std::string& kind, const Vec3& size, unsigned variant) {
    const auto it = builders().find(kind);
    if (it == builders().end()) return false;
    it->second(b, size, variant);
    return true;
}

}  // namespace engine
