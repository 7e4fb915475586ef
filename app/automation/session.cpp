/*
 * Reads and checks the fields of a request and finds the objects it names, for the command
 * handlers. Bad input leaves as a CommandError, which the console turns into a failed answer, so
 * handlers can use the results without further checks. Optional readers return nullopt for an
 * absent key but throw for a present one of the wrong kind. Object lookup goes from an address to
 * a scene path or a component type, and then through the scenes.
 */
#include "app/automation/session.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene.h"

namespace app::automation {

// Compact output on one line, which the line-based protocol depends on; invalid UTF-8 is replaced
// instead of throwing.
std::string show(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// The result points into `request` and is valid only as long as it is. A key holding JSON null
// counts as present.
const json& need(const json& request, const char* key) {
    auto it = request.find(key);
    if (it == request.end()) throw CommandError(std::string("missing \"") + key + "\"");
    return *it;
}

std::string need_string(const json& request, const char* key) {
    const json& v = need(request, key);
    if (!v.is_string()) throw CommandError(std::string("\"") + key + "\" must be a string");
    return v.get<std::string>();
}

std::optional<double> optional_number(const json& request, const char* key) {
    auto it = request.find(key);
    if (it == request.end()) return std::nullopt;
    if (!it->is_number()) throw CommandError(std::string("\"") + key + "\" must be a number");
    double d = 0;
    // 1e39 is a fine double, but no float: it would become infinity on its way in.
    if (std::string err = engine::json_finite_number(*it, std::numeric_limits<float>::max(), d); !err.empty())
        throw CommandError(std::string("\"") + key + "\": " + err);
    return d;
}

std::optional<double> optional_number(const json& request, const char* key, const engine::NumberRange& range) {
    std::optional<double> d = optional_number(request, key);
    // The range applies only to a number that was given; an absent one stays nullopt and passes.
    if (d)
        if (std::string err = range.check(*d); !err.empty()) throw CommandError(std::string("\"") + key + "\": " + err);
    return d;
}

std::optional<int> optional_int(const json& request, const char* key) {
    auto it = request.find(key);
    if (it == request.end()) return std::nullopt;
    // The signed test alone is not enough: 18446744073709551615 read as int64 becomes -1, which
    // fits an int, so unsigned values are tested again as uint64. 1.0 is refused because JSON
    // stores it as a floating-point number.
    if (!it->is_number_integer() || !std::in_range<int>(it->get<std::int64_t>()) ||
        (it->is_number_unsigned() && !std::in_range<int>(it->get<std::uint64_t>())))
        throw CommandError(std::string("\"") + key + "\" must be an integer");
    return it->get<int>();
}

namespace {
engine::GameObject* first_bearing(engine::Scene& scene, const engine::ClassInfo& type) {
    engine::GameObject* found = nullptr;
    scene.for_each_object([&](engine::GameObject& o) {
        // The walk has no early exit, so `!found` is what keeps the first match from being
        // overwritten by later ones.
        if (!found && !o.destroyed() && o.get_component(type)) found = &o;
    });
    return found;
}
}  // namespace

engine::GameObject* find_object(Session& s, const json& address) {
    auto& scenes = s.engine.scenes();
    if (address.is_string()) return scenes.find_path(address.get<std::string>());
    // With both keys given as strings, "path" wins and "component" is ignored.
    if (address.is_object() && address.contains("path") && address["path"].is_string())
        return scenes.find_path(address["path"].get<std::string>());
    if (address.is_object() && address.contains("component") && address["component"].is_string()) {
        const std::string name = address["component"].get<std::string>();
        const engine::ClassInfo* type = engine::ClassDB::find(name);
        if (!type) throw CommandError("unknown component type '" + name + "'");
        std::vector<engine::Scene*> order = scenes.scenes();  // kept objects first: search them last
        // Moves the first scene to the back: [kept, A, B] becomes [A, B, kept]. `begin() + 1`
        // requires at least one scene in the list.
        std::rotate(order.begin(), order.begin() + 1, order.end());
        for (engine::Scene* scene : order)
            if (engine::GameObject* o = first_bearing(*scene, *type)) return o;
        // A known type that no object bears gives null, while an unknown type name has already
        // thrown above.
        return nullptr;
    }
    throw CommandError("an object is a path (\"HUD/Pause\") or {\"component\": type}");
}

engine::GameObject& need_object(Session& s, const json& request) {
    const json& address = need(request, "object");
    engine::GameObject* obj = find_object(s, address);
    if (!obj) throw CommandError("no object " + show(address));
    return *obj;
}

engine::Component& need_component(engine::GameObject& obj, const std::string& type_name) {
    const engine::ClassInfo* type = engine::ClassDB::find(type_name);
    if (!type) throw CommandError("unknown component type '" + type_name + "'");
    engine::Component* c = obj.get_component(*type);
    if (!c) throw CommandError("object '" + obj.path() + "' has no " + type_name);
    return *c;
}

}  // namespace app::automation
