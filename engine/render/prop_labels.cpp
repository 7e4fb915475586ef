#include "engine/render/prop_labels.h"

#include <utility>

#include "engine/render/texture.h"
#include "engine/render/vector_canvas.h"

namespace engine {

namespace {
constexpr int kLabel = 128;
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

void danger(VectorCanvas& v) {
    v.rounded_rect({0, 0}, {1, 1}, 0, kPaper);
    v.polygon({{0.5f, 0.94f}, {0.96f, 0.1f}, {0.04f, 0.1f}}, kRed);
    v.polygon({{0.5f, 0.76f}, {0.81f, 0.2f}, {0.19f, 0.2f}}, kPaper);
    v.line({0.5f, 0.62f}, {0.5f, 0.38f}, 0.07f, kInk);
    v.circle({0.5f, 0.28f}, 0.045f, kInk);
}
}  // namespace

void add_prop_label_textures(Assets& assets) {
    assets.add_made_on_use<Texture>("toxic_label", [] {
        VectorCanvas v(kLabel);
        toxic(v);
        return v.texture("toxic_label");
    });
    assets.add_made_on_use<Texture>("danger_label", [] {
        VectorCanvas v(kLabel);
        danger(v);
        return v.texture("danger_label");
    });
}

}  // namespace engine
