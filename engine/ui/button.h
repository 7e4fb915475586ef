#pragma once
// A button: a press and a release on it while it is interactable run its on-click bindings.
// A finger that slides off a held button lets go of it; the button is held again if the same
// finger comes back before it is lifted.
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button_binding.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"

namespace engine {

class Button : public Component, public PointerHandler {
    ENGINE_CLASS(Button)
public:
    bool interactable = true;
    // For keys and pads (engine/ui/key_focus.h): the focus may rest on it; it takes the focus
    // when its panel shows; the back action presses it.
    bool navigable = true;
    bool default_focus = false;
    bool cancel = false;
    Ref<Image> image;  // the button's picture; the image on its own object when not set
    std::vector<ButtonBinding> on_click;

    // The image that shows the button's picture: `image`, or the one on its own object.
    Image* picture() const;

    // Runs the bindings as a click would: only while interactable and active. Returns whether
    // it ran. A failing binding is logged and the others still run.
    bool click();

    // Held by any pointer, or by this one: pressed on the button and still over it, while the
    // button is interactable and active.
    bool held() const;
    bool held_by(int pointer_id) const;

    void on_pointer_down(const PointerEvent& e) override;
    void on_pointer_drag(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;

private:
    void attached() override;
    void activity_changed(bool active) override;
    bool can_act() const { return interactable && active_and_enabled(); }
    void click_operation() { click(); }  // the reflected "click" has no result

    std::map<int, bool> presses_;  // pointer id -> over the button now
};

}  // namespace engine
