// Commands that act as the player would: buttons, touches and keys.
#include "app/automation/commands.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"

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
    const double x = *optional_number(req, "x", engine::NumberRange::from(0, engine::Screen::width()));
    const double y = *optional_number(req, "y", engine::NumberRange::from(0, engine::Screen::height()));
    const int pointer = optional_int(req, "pointer").value_or(0);
    if (pointer < 0 || pointer > kMaxPointer)
        throw CommandError("\"pointer\" is 0 (the mouse) or a finger from 1 to " + std::to_string(kMaxPointer));
    const engine::Vec2 at{static_cast<float>(x), static_cast<float>(y)};
    if (s.host) s.host->pointer(pointer, at, p);
    else input.inject_pointer(pointer, at, p);
    return json::object();
}

// {"key": "space" | "escape", "action": "press" (default) | "down" | "up"}; seen next frame. A
// press is a down and an up in the same frame.
json cmd_key(Session& s, const json& req) {
    engine::Input& input = need_input(s);
    const std::string name = need_string(req, "key");
    const std::optional<engine::Key> key = engine::key_from_name(name);
    if (!key) throw CommandError("unknown key '" + name + "'");
    const std::string action = req.contains("action") ? need_string(req, "action") : "press";
    if (action != "press" && action != "down" && action != "up")
        throw CommandError("\"action\" is press, down or up");
    auto send = [&](bool down) {
        if (s.host) s.host->key(*key, down);
        else if (down) input.inject_key_down(*key);
        else input.inject_key_up(*key);
    };
    if (action != "up") send(true);
    if (action != "down") send(false);
    return json::object();
}

}  // namespace app::automation
