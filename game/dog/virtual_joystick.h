#pragma once
// The on-screen joystick of the dog on foot, on its background image. A press or drag on the
// background turns the finger's place into a direction (x right, z up the screen, length at
// most 1) and moves the knob after it; lifting the finger returns both to rest. The finger
// that pressed it holds it until it lifts; other fingers (on the jump button, or a stray one
// on the joystick) leave it alone. While no finger holds it, the arrow keys or WASD (and a
// gamepad's left stick) steer it the same way.
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"

namespace game {

class VirtualJoystick : public engine::Behaviour, public engine::PointerHandler {
    ENGINE_CLASS(VirtualJoystick)
public:
    engine::Ref<engine::Image> bgImg;
    engine::Ref<engine::Image> jsImg;
    engine::Vec3 InputDirection{0, 0, 0};

    void first_frame() override;
    void frame() override;

    void on_pointer_down(const engine::PointerEvent& e) override;
    void on_pointer_drag(const engine::PointerEvent& e) override;
    void on_pointer_up(const engine::PointerEvent& e) override;

private:
    void set_direction(const engine::Vec3& direction);
    void follow_keys();

    std::optional<int> finger_;  // the pointer that holds the joystick
    bool keys_steer_ = false;    // the direction came from the keys
};

}  // namespace game
