// Commands that act as the player would: buttons, touches and keys.
#include "app/automation/commands.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_module.h"

namespace app::automation {

namespace {
engine::Input& need_input(Session& s) {
    engine::Input* input = s.engine.module<engine::Input>();
    if (!input) throw CommandError("not available");
    return *input;
}
}  // namespace

// Runs the button's bindings at once, as a press and release on it would: only while it is
// interactable and active.
json cmd_click(Session& s, const json& req) {
    engine::GameObject& obj = need_object(s, req);
    engine::Button* button = obj.get_component<engine::Button>();
    if (!button) throw CommandError("object '" + obj.path() + "' has no Button");
    const bool clicked = button->click();
    json out = {{"clicked", clicked}};
    if (!clicked) out["reason"] = !button->interactable ? "not interactable" : "not active";
    return out;
}

// {"phase": "down" | "move" | "up", "x": 100, "y": 200, "pointer": 0}; screen pixels from the
// bottom-left corner, on the screen. Handed to the UI at the start of the next frame; in the
// window it goes the way of the window's own mouse (pointer 0) and finger events.
json cmd_touch(Session& s, const json& req) {
    engine::Input& input = need_input(s);
    const std::string phase = need_string(req, "phase");
    engine::PointerPhase p;
    if (phase == "down") p = engine::PointerPhase::Began;
    else if (phase == "move") p = engine::PointerPhase::Moved;
    else if (phase == "up") p = engine::PointerPhase::Ended;
    else throw CommandError("\"phase\" is down, move or up");
    if (!req.contains("x") || !req.contains("y")) throw CommandError("touch needs \"x\" and \"y\"");
    const engine::ScreenSize& screen = s.engine.part<engine::ScreenSize>();
    const double x = *optional_number(req, "x", engine::NumberRange::from(0, screen.width));
    const double y = *optional_number(req, "y", engine::NumberRange::from(0, screen.height));
    const int pointer = optional_int(req, "pointer").value_or(0);
    if (pointer < 0 || pointer > kMaxPointer)
        throw CommandError("\"pointer\" is 0 (the mouse) or a finger from 1 to " + std::to_string(kMaxPointer));
    const engine::Vec2 at{static_cast<float>(x), static_cast<float>(y)};
    if (s.host) s.host->pointer(pointer, at, p);
    else input.inject_pointer(pointer, at, p);
    return json::object();
}

namespace {
// "press" (default: a down and an up in the same frame), "down" or "up", sent as `send(down)`.
template <class Send>
void act(const json& req, Send&& send) {
    const std::string action = req.contains("action") ? need_string(req, "action") : "press";
    if (action != "press" && action != "down" && action != "up")
        throw CommandError("\"action\" is press, down or up");
    if (action != "up") send(true);
    if (action != "down") send(false);
}
}  // namespace

// {"key": "w", "keycode": "z", "action": "press" | "down" | "up"}: the key by its place on the
// keyboard, and optionally the character the layout prints on it (W's place gives Z on AZERTY);
// seen next frame.
json cmd_key(Session& s, const json& req) {
    engine::Input& input = need_input(s);
    const std::string name = need_string(req, "key");
    const std::optional<engine::Key> key = engine::key_from_name(name);
    if (!key) throw CommandError("unknown key '" + name + "'");
    engine::Keycode keycode = 0;
    if (req.contains("keycode")) {
        const auto code = engine::keycode_from_text(need_string(req, "keycode"));
        if (!code) throw CommandError("\"keycode\" is one character");
        keycode = *code;
    }
    act(req, [&](bool down) {
        if (s.host) s.host->key(*key, down, keycode);
        else if (down) input.inject_key_down(*key, keycode);
        else input.inject_key_up(*key, keycode);
    });
    return json::object();
}

// {"button": "a", "action": ...}, {"axis": "left_x", "value": -1} or {"connected": false}: the
// gamepad, seen next frame (in the window too: no pad needs to be plugged in).
json cmd_pad(Session& s, const json& req) {
    engine::Input& input = need_input(s);
    if (req.contains("button")) {
        const std::string name = need_string(req, "button");
        const auto button = engine::gamepad_button_from_name(name);
        if (!button) throw CommandError("unknown pad button '" + name + "'");
        act(req, [&](bool down) { input.inject_gamepad_button(*button, down); });
    } else if (req.contains("axis")) {
        const std::string name = need_string(req, "axis");
        const auto axis = engine::gamepad_axis_from_name(name);
        if (!axis) throw CommandError("unknown pad axis '" + name + "'");
        if (!req.contains("value")) throw CommandError("an axis needs a \"value\"");
        input.inject_gamepad_axis(*axis, static_cast<float>(*optional_number(req, "value", engine::NumberRange::from(-1, 1))));
    } else if (req.contains("connected")) {
        if (!req["connected"].is_boolean()) throw CommandError("\"connected\" is true or false");
        input.inject_gamepad_connected(req["connected"].get<bool>());
    } else {
        throw CommandError("pad needs \"button\", \"axis\" or \"connected\"");
    }
    return json::object();
}

// {"event": "focus_lost" | "focus_gained" | "minimized" | "restored"}: as the window reports
// them, seen next frame.
json cmd_window(Session& s, const json& req) {
    engine::Input& input = need_input(s);
    const std::string event = need_string(req, "event");
    const auto change = engine::window_change_from_name(event);
    if (!change) throw CommandError("\"event\" is focus_lost, focus_gained, minimized or restored");
    input.inject_window(*change);
    return json::object();
}

// Where the keys and the pad are in the menus: the focused button's path (null: none), whether
// its ring shows, and the buttons the focus can go to now.
json cmd_focus(Session& s, const json&) {
    const engine::UiModule* ui = s.engine.module<engine::UiModule>();
    if (!ui) throw CommandError("not available");
    const engine::Button* focused = ui->key_focus().focused();
    json reachable = json::array();
    for (const engine::Button* b : engine::KeyFocus::reachable(s.engine.scenes())) reachable.push_back(b->game_object().path());
    return {{"object", focused ? json(focused->game_object().path()) : json()},
            {"ring", ui->key_focus().ring_shown()},
            {"reachable", reachable}};
}

}  // namespace app::automation
