#pragma once
// What every console command works on: the running engine and the fixed frame time, plus
// the helpers that read a request and find the objects it names.
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/run_host.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace engine {
class Component;
class GameObject;
struct NumberRange;
}  // namespace engine

namespace app::automation {

using nlohmann::json;

// Console pointers: 0 is the mouse, 1 and up are fingers.
inline constexpr int kMaxPointer = 1 << 16;

struct Session {
    engine::Engine& engine;
    float fixed_dt;
    FrameHost* host = nullptr;  // null in a headless run
    bool quit = false;
};

// A command that cannot be carried out; the console answers {"ok": false, "error": what()}.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// JSON for messages; never throws on text that is not valid UTF-8.
std::string show(const json& value);

const json& need(const json& request, const char* key);
std::string need_string(const json& request, const char* key);
// A number is finite and fits a float, as in scene files; with a range, it must lie inside it
// too. The reason is in the error.
std::optional<double> optional_number(const json& request, const char* key);
std::optional<double> optional_number(const json& request, const char* key, const engine::NumberRange& range);
std::optional<int> optional_int(const json& request, const char* key);

// An object named by a path of names from a scene root ("HUD/Pause"), or by a component type
// ({"component": "GameController"}: the first object bearing one, in scene order). The current
// scene is searched first, then the objects kept across loads. Null when nothing matches.
engine::GameObject* find_object(Session& s, const json& address);
// The same, for the request's "object"; a missing object is a CommandError.
engine::GameObject& need_object(Session& s, const json& request);
// The first component of the named type (or a type derived from it) on the object.
engine::Component& need_component(engine::GameObject& obj, const std::string& type);

}  // namespace app::automation
