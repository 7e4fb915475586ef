/*
 * Turns pointer events into clicks and answers whether the button is held. presses_ has an entry
 * for each pointer that went down here, saying whether it is still over the button: down adds it,
 * drag updates it, up removes it and clicks if the release was over the button.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/platform/log.h"

namespace engine {

ENGINE_REFLECT(Button, Component) {
    r.field("interactable", &Button::interactable)
        .field("image", &Button::image)
        .field("navigable", &Button::navigable)
        .field("default_focus", &Button::default_focus)
        .field("cancel", &Button::cancel)
        .field("on_click", &Button::on_click)
        .operation("click", &Button::click_operation);
}

void Button::attached() {
    // An image set beforehand wins over the one on the button's own object.
    if (!image) image = weak(game_object().get_component<Image>());
}

void Button::activity_changed(bool active) {
    // Forgetting the presses means a finger lifted after the button was hidden and shown again
    // does not click it.
    if (!active) presses_.clear();
}

Image* Button::picture() const { return image ? image.get() : game_object().get_component<Image>(); }

bool Button::click() {
    if (!can_act()) return false;
    // A binding may change the list (or hide this button); run the list as it was.
    const std::vector<ButtonBinding> calls = on_click;
    for (const ButtonBinding& b : calls) {
        std::string err = b.invoke();
        if (!err.empty()) log::error("button '" + game_object().name + "': " + err);
    }
    return true;
}

bool Button::held() const {
    // Presses are kept while interactable is off, so a finger still down counts as holding again
    // once it is back on.
    if (!can_act()) return false;
    for (auto& [id, over] : presses_)
        if (over) return true;
    return false;
}

bool Button::held_by(int pointer_id) const {
    auto it = presses_.find(pointer_id);
    return can_act() && it != presses_.end() && it->second;
}

void Button::on_pointer_down(const PointerEvent& e) { presses_[e.pointer_id] = true; }

void Button::on_pointer_drag(const PointerEvent& e) {
    if (auto it = presses_.find(e.pointer_id); it != presses_.end()) it->second = e.over_press_target;
}

void Button::on_pointer_up(const PointerEvent& e) {
    auto it = presses_.find(e.pointer_id);
    if (it == presses_.end()) return;
    // Erased before click(), as a binding may hide the button, which clears presses_ and would
    // leave the iterator dangling.
    presses_.erase(it);
    if (e.over_press_target) click();
}

}  // namespace engine
