#pragma once
// How a control is drawn this moment: held (darker, and a little smaller) or not interactable
// (dim and grey). Everything drawn for a control (its picture, its icon, its label) takes its
// look. A control that cannot be pressed stays as opaque as it is, so a locked level over the
// showroom still hides the model behind it.
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace app {

struct ControlLook {
    bool pressed = false, disabled = false;
    const engine::GameObject* control = nullptr;
};

// The control a graphic belongs to: a button or an on-screen driving control on its object or
// above it.
ControlLook control_look(const engine::GameObject& obj);
engine::Color looked(engine::Color c, const ControlLook& look);

constexpr float kPressedScale = 0.95f;

}  // namespace app
