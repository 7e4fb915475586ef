#pragma once
// Pointer press, drag and release as the UI hands them to the element under the pointer.
#include "engine/core/math.h"

namespace engine {

class Camera;

struct PointerEvent {
    int pointer_id = 0;     // one per finger; the mouse is a finger too
    Vec2 position{0, 0};    // screen pixels, origin bottom-left
    Vec2 press_position{0, 0};
    Vec2 delta{0, 0};       // since the last event of this pointer
    // The camera of the canvas that was pressed; null for an overlay canvas.
    const Camera* press_camera = nullptr;
    // Whether the pointer is over the element it pressed (the topmost target under it now).
    bool over_press_target = true;
};

// Implemented by components that take pointers (buttons, sliders, joysticks). The element
// pressed gets the drags and the release of that pointer, wherever the pointer goes.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void on_pointer_down(const PointerEvent&) {}
    virtual void on_pointer_drag(const PointerEvent&) {}
    virtual void on_pointer_up(const PointerEvent&) {}
};

}  // namespace engine
