/*
 * Builds the drawing order of the UI and routes pointer input against it. Canvases are sorted,
 * their object trees flattened into a list of graphics, and that list is searched from the back
 * for the hit; a walk up the parents then finds the handler. A press stores that handler under the
 * pointer id, and later moves and the release go to it, whatever lies under the pointer by then.
 * The handler is held weakly, and once it reads as null the events are dropped.
 */
#include "engine/ui/ui_module.h"

#include <algorithm>
#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_order.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// Depth first, an object before its children, so a child is drawn over its parent. An inactive
// object cuts off its whole subtree.
void collect(GameObject& obj, std::vector<Graphic*>& out) {
    if (!obj.active_in_hierarchy()) return;
    for (Graphic* g : obj.get_components<Graphic>())
        if (g->enabled()) out.push_back(g);
    for (size_t i = 0; i < obj.child_count(); ++i) collect(*obj.child(i), out);
}

// A handler's own code must not break the frame.
template <class Fn>
void deliver(Component& handler, Fn&& fn) {
    auto* h = dynamic_cast<PointerHandler*>(&handler);
    if (!h) return;
    try {
        fn(*h);
    } catch (const std::exception& e) {
        log::error("pointer handler on '" + handler.game_object().name + "' failed: " + e.what());
    } catch (...) {
        log::error("pointer handler on '" + handler.game_object().name + "' failed");
    }
}
}  // namespace

std::vector<Canvas*> UiModule::canvases(SceneManager& scenes) {
    std::vector<Canvas*> out;
    for (Scene* s : scenes.scenes()) {
        const size_t first = out.size();
        for (Canvas* c : Canvas::active_ones(*s))
            if (c->is_root()) out.push_back(c);
        std::sort(out.begin() + static_cast<long>(first), out.end(),
                  [](const Canvas* a, const Canvas* b) { return comes_before(*a, *b); });
    }
    // Stable, so canvases of equal sort_order keep the order built above: scene by scene, then by
    // comes_before(). Orders 0 and 1 in one scene and 0 in the next come out as 0, 0, 1.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sort_order < b->sort_order; });
    return out;
}

std::vector<Graphic*> UiModule::draw_list(SceneManager& scenes) {
    std::vector<Graphic*> out;
    for (Canvas* c : canvases(scenes)) collect(c->game_object(), out);
    return out;
}

namespace {
Graphic* topmost(const std::vector<Graphic*>& drawn, const Vec2& screen_point) {
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycast_target) continue;
        if (RectTransform* rect = g->rect(); rect && rect_contains(*rect, screen_point, nullptr)) return g;
    }
    return nullptr;
}

// Nearest object first, starting with the hit one. A disabled handler is passed over, so the press
// can reach one further up.
Component* handler_above(Graphic& hit) {
    for (GameObject* o = &hit.game_object(); o; o = o->parent())
        for (const auto& c : o->components())
            if (!c->destroyed() && c->active_and_enabled() && dynamic_cast<PointerHandler*>(c.get())) return c.get();
    return nullptr;
}
}  // namespace

Component* UiModule::handler_in(const std::vector<Graphic*>& drawn, const Vec2& screen_point) {
    Graphic* hit = topmost(drawn, screen_point);
    return hit ? handler_above(*hit) : nullptr;
}

Graphic* UiModule::raycast(SceneManager& scenes, const Vec2& screen_point) { return topmost(draw_list(scenes), screen_point); }

Component* UiModule::handler_at(SceneManager& scenes, const Vec2& screen_point, Camera** camera) {
    Graphic* hit = raycast(scenes, screen_point);
    if (!hit) return nullptr;
    // Written only on a hit, so a caller presets its pointer to null. A hit without a handler
    // still reports its camera.
    if (camera) {
        RectTransform* rect = hit->rect();
        Canvas* canvas = rect ? rect->canvas() : nullptr;
        *camera = canvas ? canvas->camera.get() : nullptr;
    }
    return handler_above(*hit);
}

Component* UiModule::pressed_by(int pointer_id) const {
    auto it = presses_.find(pointer_id);
    return it == presses_.end() ? nullptr : it->second.handler.get();
}

void UiModule::pointer_events(Engine& engine) {
    const Input* input = engine.module<Input>();
    if (!input) return;
    // Cleared each frame, so the key focus hears only of a press made in this one. Of two presses
    // in a frame the later counts, even if it found no handler.
    pressed_now_ = nullptr;
    // A full-screen ad takes the touches as it takes the keys: what a finger held lets go
    // (never over its target, so nothing fires), and nothing new is pressed under the ad.
    if (KeyFocus::keys_taken()) cancel_presses();
    else
        for (const PointerInput& e : input->pointer_inputs()) handle(engine.scenes(), e);
    focus_.frame(engine.scenes(), *input, pressed_now_);
}

void UiModule::cancel_presses() {
    // Emptied before any handler runs, so pressed_by() already answers null inside on_pointer_up()
    // and a handler that calls back in cannot disturb this loop.
    auto presses = std::move(presses_);
    presses_.clear();
    for (auto& [id, press] : presses) {
        Component* handler = press.handler.get();
        if (!handler) continue;
        PointerEvent ev;
        ev.pointer_id = id;
        ev.position = press.last_position;
        ev.press_position = press.press_position;
        ev.press_camera = press.camera.get();
        ev.over_press_target = false;
        deliver(*handler, [&](PointerHandler& h) { h.on_pointer_up(ev); });
    }
}

void UiModule::handle(SceneManager& scenes, const PointerInput& in) {
    PointerEvent ev;
    ev.pointer_id = in.id;
    ev.position = in.position;

    if (in.phase == PointerPhase::Began) {
        Camera* camera = nullptr;
        Component* handler = handler_at(scenes, in.position, &camera);
        // Stored before the handler runs, so pressed_by() already answers inside
        // on_pointer_down(). A press on nothing is stored too, replacing whatever this id held.
        presses_[in.id] = Press{weak(handler), weak(camera), in.position, in.position};
        pressed_now_ = handler;
        if (!handler) return;
        ev.press_position = in.position;
        ev.press_camera = camera;
        deliver(*handler, [&](PointerHandler& h) { h.on_pointer_down(ev); });
        return;
    }

    auto it = presses_.find(in.id);
    // No press on record, as after cancel_presses(): the rest of the gesture is ignored.
    if (it == presses_.end()) return;
    Press& press = it->second;
    Component* handler = press.handler.get();
    ev.press_position = press.press_position;
    // Movement since the last event, not since the press: from x 100 to 110 and then 125 gives 10,
    // then 15. The position is stored even while the handler is inactive, so it meets no jump when
    // it comes back.
    ev.delta = in.position - press.last_position;
    ev.press_camera = press.camera.get();
    press.last_position = in.position;

    if (in.phase == PointerPhase::Moved) {
        if (!handler || !handler->active_and_enabled()) return;
        ev.over_press_target = handler_at(scenes, in.position, nullptr) == handler;
        deliver(*handler, [&](PointerHandler& h) { h.on_pointer_drag(ev); });
        return;
    }
    if (in.phase == PointerPhase::Ended || in.phase == PointerPhase::Cancelled) {
        // Ends the life of `press`, so what the event needs was copied out above.
        presses_.erase(it);
        // The release goes to the pressed element even when it was hidden meanwhile, so it
        // can let go; a cancelled press is never over its target.
        if (!handler) return;
        ev.over_press_target = in.phase == PointerPhase::Ended && handler->active_and_enabled() &&
                               handler_at(scenes, in.position, nullptr) == handler;
        deliver(*handler, [&](PointerHandler& h) { h.on_pointer_up(ev); });
    }
}

}  // namespace engine
