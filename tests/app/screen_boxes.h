#pragma once
// Rectangles on the screen for layout checks: the controls a finger can press, the ad banners,
// and whether two of them meet.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/vehicle/driving_controls.h"
#include "services/ads/banner_layout.h"

namespace testsupport {

struct Box {
    std::string name;
    engine::Vec2 min, max;  // screen pixels from the bottom-left
};

inline bool overlap(const Box& a, const Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

inline bool on_screen(const Box& b, int w, int h) {
    return b.min.x >= 0 && b.min.y >= 0 && b.max.x <= static_cast<float>(w) && b.max.y <= static_cast<float>(h);
}

// A banner's rectangle in the UI's screen space.
inline Box banner(const char* name, services::ads::BannerSize size, services::ads::AdPosition where, int w, int h) {
    const services::ads::ScreenRect r =
        services::ads::banner_rect(size, where, static_cast<float>(w), static_cast<float>(h));
    return {name, {r.x, static_cast<float>(h) - r.y - r.h}, {r.x + r.w, static_cast<float>(h) - r.y}};
}

inline Box bounds_of(const engine::GameObject& obj) {
    Box b{obj.name, {}, {}};
    if (const auto* rect = obj.get_component<engine::RectTransform>()) rect->screen_bounds(b.min, b.max);
    return b;
}

// Every control a finger can press under `root`, as it shows now.
inline void controls_under(const engine::GameObject& root, std::vector<Box>& out) {
    if (!root.active_in_hierarchy()) return;
    const bool control = root.get_component<engine::Button>() || root.get_component<engine::DrivingControl>();
    if (root.get_component<engine::RectTransform>() && control) out.push_back(bounds_of(root));
    for (size_t i = 0; i < root.child_count(); ++i) controls_under(*root.child(i), out);
}

}  // namespace testsupport
