/*
 * Keeps a number between two bounds and mirrors it on the fill's right anchor. Pointer positions,
 * fractions and changed bounds all end in set_value(), the one place that rounds, clamps and moves
 * the fill.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world_limits.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ENGINE_REFLECT(Slider, Component) {
    r.field("interactable", &Slider::interactable)
        .field("whole_numbers", &Slider::whole_numbers)
        .field("fill_rect", &Slider::fill_rect)
        .property("min", &Slider::min_value, &Slider::set_min_value)
        .range(NumberRange::within(limits::kCoins))
        .property("max", &Slider::max_value, &Slider::set_max_value)
        .range(NumberRange::within(limits::kCoins))
        .property("value", &Slider::value, &Slider::set_value)
        .range(NumberRange::within(limits::kCoins));
}

void Slider::set_value(float v) {
    if (std::isnan(v)) v = min_;
    if (whole_numbers) v = std::round(v);
    // The bounds can stand in either order, as when the minimum is set to 5 while the maximum is
    // still 1, and std::clamp needs them sorted. Clamping follows rounding, so with a maximum of
    // 2.5 a whole-number 2.7 becomes 3, then 2.5.
    value_ = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    update_fill();
}

void Slider::set_min_value(float v) {
    if (std::isnan(v)) return;
    min_ = v;
    set_value(value_);
}

void Slider::set_max_value(float v) {
    if (std::isnan(v)) return;
    max_ = v;
    set_value(value_);
}

float Slider::normalized_value() const { return max_ == min_ ? 0.f : (value_ - min_) / (max_ - min_); }

void Slider::set_normalized_value(float t) { set_value(min_ + (max_ - min_) * std::clamp(t, 0.f, 1.f)); }

void Slider::update_fill() {
    if (RectTransform* fill = fill_rect.get()) fill->anchor_max.x = normalized_value();
}

void Slider::follow(const PointerEvent& e) {
    if (!interactable || !active_and_enabled()) return;
    const RectTransform* rect = game_object().get_component<RectTransform>();
    if (!rect) return;
    const RectTransform::Geometry g = rect->geometry();
    Vec2 local;
    if (g.size.x <= 0 || !screen_point_to_local(g, e.position, local)) return;
    // With the left edge at -100 and a width of 200, a local x of -50 gives 0.25. A pointer past
    // either end is clamped to 0 or 1.
    set_normalized_value((local.x - g.min().x) / g.size.x);
}

}  // namespace engine
