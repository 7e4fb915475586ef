#include "engine/render/prop_labels.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/texture.h"
#include "engine/render/vector_canvas.h"

namespace engine {

namespace {
constexpr int kLabel = 128;
constexpr int kFloor = 512;  // a picture as big as a stretch of road
const Color kDrum{0.95f, 0.8f, 0.1f, 1};
const Color kRed{0.85f, 0.1f, 0.08f, 1};
const Color kPaper{1, 1, 1, 1};
const Color kInk{0.05f, 0.05f, 0.05f, 1};

void diamond(VectorCanvas& v, float inset, const Color& c) {
    v.polygon({{0.5f, 1 - inset}, {1 - inset, 0.5f}, {0.5f, inset}, {inset, 0.5f}}, c);
}

void toxic(VectorCanvas& v) {
    v.rounded_rect({0, 0}, {1, 1}, 0, kDrum);
    diamond(v, 0.02f, kRed);
    diamond(v, 0.12f, kPaper);
    // Crossbones under the skull, knobbed at the ends.
    for (const auto& [a, b] : {std::pair<Vec2, Vec2>{{0.37f, 0.33f}, {0.63f, 0.45f}}, {{0.37f, 0.45f}, {0.63f, 0.33f}}}) {
        v.line(a, b, 0.045f, kInk);
        for (const Vec2 end : {a, b}) {
            v.circle(end + Vec2(0, 0.018f), 0.022f, kInk);
            v.circle(end - Vec2(0, 0.018f), 0.022f, kInk);
        }
    }
    v.circle({0.5f, 0.6f}, 0.12f, kInk);
    v.rounded_rect({0.43f, 0.45f}, {0.57f, 0.55f}, 0.02f, kInk);  // jaw
    v.circle({0.455f, 0.61f}, 0.035f, kPaper);                   // eyes
    v.circle({0.545f, 0.61f}, 0.035f, kPaper);
    v.polygon({{0.5f, 0.56f}, {0.485f, 0.525f}, {0.515f, 0.525f}}, kPaper);  // nose
    for (float x : {0.47f, 0.5f, 0.53f}) v.line({x, 0.455f}, {x, 0.49f}, 0.008f, kPaper);  // teeth
}

const Color kDriftPaint{0.78f, 0.16f, 0.72f, 1};

// Block letters as strokes in a unit cell: x to the reader's right, y up.
using Stroke = std::pair<Vec2, Vec2>;
std::vector<Stroke> glyph(char c) {
    switch (c) {
    case 'D': return {{{0.1f, 0}, {0.1f, 1}}, {{0.1f, 1}, {0.55f, 1}}, {{0.55f, 1}, {0.9f, 0.7f}}, {{0.9f, 0.7f}, {0.9f, 0.3f}},
                      {{0.9f, 0.3f}, {0.55f, 0}}, {{0.55f, 0}, {0.1f, 0}}};
    case 'R': return {{{0.1f, 0}, {0.1f, 1}}, {{0.1f, 1}, {0.72f, 1}}, {{0.72f, 1}, {0.9f, 0.85f}}, {{0.9f, 0.85f}, {0.9f, 0.65f}},
                      {{0.9f, 0.65f}, {0.72f, 0.5f}}, {{0.72f, 0.5f}, {0.1f, 0.5f}}, {{0.45f, 0.5f}, {0.9f, 0}}};
    case 'I': return {{{0.5f, 0}, {0.5f, 1}}, {{0.2f, 0}, {0.8f, 0}}, {{0.2f, 1}, {0.8f, 1}}};
    case 'F': return {{{0.1f, 0}, {0.1f, 1}}, {{0.1f, 1}, {0.9f, 1}}, {{0.1f, 0.55f}, {0.7f, 0.55f}}};
    case 'T': return {{{0.5f, 0}, {0.5f, 1}}, {{0.05f, 1}, {0.95f, 1}}};
    default: return {};
    }
}

// The drift zone's floor, lying on the road with the picture's x along the road (the way the
// truck drives) and its y across it to the driver's right: the word at the entry, read from
// the truck, then curving lanes with chevrons on to the zone's end.
void drift_floor(VectorCanvas& v) {
    v.rounded_rect({0, 0}, {1, 1}, 0, kDriftPaint);
    const std::string word = "DRIFT";
    const float left = 0.1f, cell = 0.8f / static_cast<float>(word.size()), low = 0.05f, high = 0.24f;
    for (size_t k = 0; k < word.size(); ++k)
        for (const auto& [a, b] : glyph(word[k])) {
            // Letter cell (right, up) to the floor: up is along the road, right across it.
            const auto at = [&](Vec2 p) {
                return Vec2(low + p.y * (high - low), left + cell * (static_cast<float>(k) + 0.12f + 0.76f * p.x));
            };
            v.line(at(a), at(b), 0.022f, kPaper);
        }
    for (float lane : {0.22f, 0.5f, 0.78f})
        for (int k = 0; k < 24; k += 2) {  // dashes on a gentle S, as tyres would leave them
            const auto at = [&](int i) {
                const float x = 0.32f + 0.66f * static_cast<float>(i) / 24;
                return Vec2(x, lane + 0.05f * std::sin((x - 0.32f) * 9.4f));
            };
            v.line(at(k), at(k + 1), 0.012f, kPaper);
        }
    for (float x : {0.45f, 0.7f, 0.92f})  // chevrons pointing on
        for (float side : {-1.f, 1.f}) v.line({x - 0.04f, 0.5f + side * 0.12f}, {x, 0.5f}, 0.02f, kPaper);
}

// The sign beside a drift zone: a car sliding sideways between two curving skid marks.
void drift_sign(VectorCanvas& v) {
    v.rounded_rect({0, 0}, {1, 1}, 0.1f, kPaper);
    v.rounded_rect({0.06f, 0.06f}, {0.94f, 0.94f}, 0.08f, kDriftPaint);
    for (float x : {0.12f, 0.27f}) v.arc({x, 0.5f}, 0.34f, 0.05f, -45, 45, kPaper);  // skid marks
    v.polygon({{0.5f, 0.86f}, {0.9f, 0.66f}, {0.7f, 0.2f}, {0.3f, 0.4f}}, kPaper);  // the car, turned
    v.polygon({{0.58f, 0.72f}, {0.8f, 0.61f}, {0.72f, 0.47f}, {0.5f, 0.58f}}, kDriftPaint);  // its windscreen
}

void danger(VectorCanvas& v) {
    v.rounded_rect({0, 0}, {1, 1}, 0, kPaper);
    v.polygon({{0.5f, 0.94f}, {0.96f, 0.1f}, {0.04f, 0.1f}}, kRed);
    v.polygon({{0.5f, 0.76f}, {0.81f, 0.2f}, {0.19f, 0.2f}}, kPaper);
    v.line({0.5f, 0.62f}, {0.5f, 0.38f}, 0.07f, kInk);
    v.circle({0.5f, 0.28f}, 0.045f, kInk);
}

// A label drawn on first use: a square picture of `size` pixels.
void add_drawn(Assets& assets, const char* name, int size, void (*draw)(VectorCanvas&)) {
    assets.add_made_on_use<Texture>(name, [name, size, draw] {
        VectorCanvas v(size);
        draw(v);
        return v.texture(name);
    });
}
}  // namespace

void add_prop_label_textures(Assets& assets) {
    add_drawn(assets, "toxic_label", kLabel, toxic);
    add_drawn(assets, "drift_floor", kFloor, drift_floor);
    add_drawn(assets, "drift_sign", kLabel, drift_sign);
    add_drawn(assets, "danger_label", kLabel, danger);
}

}  // namespace engine
