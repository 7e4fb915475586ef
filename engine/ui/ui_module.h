#pragma once
// Hands pointer presses, drags and releases from the input module to the UI element under
// the pointer. The topmost element wins: the last drawn, so later siblings are over earlier
// ones, children over their parents and canvases of a higher sort order over lower ones.
// Only active graphics marked as raycast targets are hit; the event goes to the first
// pointer handler on the hit object or above it (a label on a button presses the button).
// Each pointer is tracked by its id, so several fingers press several elements at once.
#include <map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/key_focus.h"
#include "engine/ui/pointer.h"

namespace engine {

class Canvas;
class Component;
class Graphic;
class SceneManager;
struct PointerInput;

class UiModule : public Module {
public:
    void pointer_events(Engine& engine) override;

    // Every enabled graphic on an active object, in drawing order (the renderer uses it too).
    static std::vector<Graphic*> draw_list(SceneManager& scenes);
    // Root canvases of the live scenes in drawing order.
    static std::vector<Canvas*> canvases(SceneManager& scenes);
    // The topmost raycast target under a screen point, or null.
    static Graphic* raycast(SceneManager& scenes, const Vec2& screen_point);

    // The pointer handler a press at the point would reach, among graphics in drawing order.
    static Component* handler_in(const std::vector<Graphic*>& drawn, const Vec2& screen_point);

    // Where the keys and the pad work the menus; its frame follows the pointer events.
    const KeyFocus& key_focus() const { return focus_; }

    // The handler component a pointer pressed and still holds, or null.
    Component* pressed_by(int pointer_id) const;
    // The handler a press at a screen point would go to, or null; `camera` gets the camera of
    // the canvas hit.
    static Component* handler_at(SceneManager& scenes, const Vec2& screen_point, Camera** camera = nullptr);

    // Hands one pointer event over at once (the input module's events go through this).
    void handle(SceneManager& scenes, const PointerInput& input);

private:
    void cancel_presses();

    struct Press {
        Weak<Component> handler;
        Weak<Camera> camera;
        Vec2 press_position;
        Vec2 last_position;
    };
    std::map<int, Press> presses_;
    Component* pressed_now_ = nullptr;  // by a pointer this frame, for the key focus
    KeyFocus focus_;
};

}  // namespace engine
