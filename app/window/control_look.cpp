/*
 * Finds the control that owns a graphic and tints the graphic's colour by that control's state.
 */
#include "app/window/control_look.h"

#include "engine/ui/button.h"
#include "engine/vehicle/driving_controls.h"

namespace app {

ControlLook control_look(const engine::GameObject& obj) {
    // The nearest control wins, and an object's Button comes before its DrivingControl.
    for (const engine::GameObject* o = &obj; o; o = o->parent()) {
        if (const auto* b = o->get_component<engine::Button>()) return {b->held(), !b->interactable, o};
        if (const auto* d = o->get_component<engine::DrivingControl>()) return {d->pressed(), false, o};
    }
    return {};
}

engine::Color looked(engine::Color c, const ControlLook& look) {
    // Tested first, so disabled overrides pressed.
    if (look.disabled) {
        // Halfway to its own grey, then darker: clearly off, and no more see-through than before.
        const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        // White becomes 0.55; pure red, with grey 0.3, becomes about 0.36, 0.08, 0.08.
        auto off = [grey](float v) { return (v + grey) * 0.5f * 0.55f; };
        return engine::Color{off(c.r), off(c.g), off(c.b), c.a};
    }
    if (look.pressed) return engine::Color{c.r * 0.72f, c.g * 0.72f, c.b * 0.72f, c.a};
    return c;
}

}  // namespace app
