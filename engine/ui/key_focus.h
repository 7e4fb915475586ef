#pragma once
// Menus by keyboard and gamepad: one button has the key focus at a time. The buttons it can go
// to are those a pointer could press at their centre this frame: shown, interactable and on
// top, so a panel over another takes the focus away from the one below, and a locked button is
// passed over. A button marked not `navigable` (the driving HUD's) never takes it.
//
// When a set of buttons shows, the focus goes to its main action: the last shown button marked
// `default_focus` (the highest open level, of a row of them), else the first in reading order.
// The arrows (or the D-pad, or the left stick) move it to the nearest button that way; Tab to
// the next in reading order (Shift+Tab: the one before); Enter, Space or A press it; the back
// action (Escape, B, Start) presses the topmost shown button marked `cancel`, navigable or not.
// A pointer's press moves the focus to the button it pressed, so keys go on from there.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Button;
class Component;
class Graphic;
class Input;
class SceneManager;

class KeyFocus {
public:
    // One frame's keys, after the pointer events; `pointer_pressed` is the handler a pointer
    // pressed this frame, if any.
    void frame(SceneManager& scenes, const Input& input, Component* pointer_pressed);

    Button* focused() const { return focused_.get(); }
    // The ring shows once a key or pad button worked the focus, until the next pointer press.
    bool ring_shown() const { return ring_ && focused(); }

    // While this says so (a full-screen ad), every key is taken and none reaches the menus.
    static void set_keys_taken(std::function<bool()> taken);
    static bool keys_taken();

    // The buttons the focus can go to now, in drawing order; with `all`, the ones not
    // navigable too (for the back action).
    static std::vector<Button*> reachable(SceneManager& scenes, bool all = false);

private:
    void move(const std::vector<Button*>& shown, Vec2 direction);
    void step(const std::vector<Button*>& shown, int by);
    void press_cancel(SceneManager& scenes);

    Weak<Button> focused_;
    std::vector<Weak<Button>> shown_before_;
    bool ring_ = false;
    Vec2 stick_{0, 0};  // the left stick's last direction, so a held stick moves once
};

}  // namespace engine
