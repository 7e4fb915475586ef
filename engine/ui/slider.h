#pragma once
// A value in a range, shown as a bar. Setting the value, or the range, clamps the value into
// the range. An interactable slider follows the pointer that presses or drags it.
#include "engine/core/component.h"
#include "engine/ui/pointer.h"

namespace engine {

class RectTransform;

class Slider : public Component, public PointerHandler {
    ENGINE_CLASS(Slider)
public:
    bool interactable = true;
    bool whole_numbers = false;
    // The bar's fill: its right anchor follows the value (0 at the minimum, 1 at the maximum).
    Ref<RectTransform> fill_rect;

    float min_value() const { return min_; }
    float max_value() const { return max_; }
    float value() const { return value_; }
    // Not-a-number reads as the minimum.
    void set_value(float v);
    void set_min_value(float v);
    void set_max_value(float v);
    // 0 at the minimum, 1 at the maximum (0 for an empty range).
    float normalized_value() const;
    void set_normalized_value(float t);

    void on_pointer_down(const PointerEvent& e) override { follow(e); }
    void on_pointer_drag(const PointerEvent& e) override { follow(e); }

private:
    void follow(const PointerEvent& e);
    void update_fill();

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
};

}  // namespace engine
