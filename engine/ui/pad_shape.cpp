#include "engine/ui/pad_shape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
struct Look {
    std::string_view texture;
    float corner;  // of the natural size's shorter side; round: the shorter side's half, always
    bool round;
    float ring;  // of the shorter side
};
// As the pictures themselves are drawn (hud_icons, Texture::disc).
constexpr Look kLooks[] = {
    {"ui_rounded", 0.22f, false, 0},
    {"ui_panel_rounded", 0.06f, false, 0},
    {"ui_disc", 0.5f, true, 0},
    {"ui_ring", 0.5f, true, 0.1f},
};
}  // namespace

std::optional<PadShape> pad_shape(std::string_view texture, Vec2 natural, Vec2 size) {
    const auto look = std::find_if(std::begin(kLooks), std::end(kLooks), [&](const Look& l) { return l.texture == texture; });
    if (look == std::end(kLooks) || size.x <= 0 || size.y <= 0) return std::nullopt;
    const float shorter = std::min(size.x, size.y);
    PadShape s;
    s.half = size * 0.5f;
    // A stretched pad keeps its natural corners; one smaller than its corners allow turns round.
    const float natural_shorter = std::min(natural.x, natural.y);
    s.corner = look->round || natural_shorter <= 0 ? shorter * 0.5f
                                                   : std::min(look->corner * natural_shorter, shorter * 0.5f);
    s.ring = look->ring * shorter;
    return s;
}

float pad_distance(const PadShape& shape, Vec2 p) {
    const Vec2 q = glm::abs(p) - shape.half + Vec2(shape.corner);
    const float d = glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - shape.corner;
    return shape.ring > 0 ? std::abs(d + shape.ring * 0.5f) - shape.ring * 0.5f : d;
}

}  // namespace engine
