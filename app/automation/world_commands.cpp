// Commands on the frame loop, the scenes and their objects.
#include <cmath>
#include <limits>
#include <optional>

#include "app/automation/commands.h"
#include "engine/content/scene_assets.h"
#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/time/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace app::automation {

namespace {

// Far more than any test needs; a typo of a few zeros must not hang the run.
constexpr long long kMaxStepFrames = 10'000'000;

// None of the three elements is a name and value pair, so the braces build an array: [x, y, z].
json vec3(const engine::Vec3& v) { return {v.x, v.y, v.z}; }

// Far past every level's edge; beyond it a float holds a position to no better than a
// centimetre and the physics goes wrong.
const engine::NumberRange kWorld = engine::NumberRange::from(-1e5, 1e5);
// A turn either way.
const engine::NumberRange kAngles = engine::NumberRange::from(-360, 360);

// Fills v through a pointer to its x, so x, y and z must lie next to each other in Vec3. The range
// is checked only once the shape is right, and the first reason found is thrown with the key in
// front of it.
engine::Vec3 need_vec3(const json& request, const char* key, const engine::NumberRange& range) {
    engine::Vec3 v;
    const json& value = need(request, key);
    std::string err = engine::read_floats(value, &v.x, 3, 3);
    if (err.empty()) err = range.check(value);
    if (!err.empty()) throw CommandError(std::string("\"") + key + "\": " + err);
    return v;
}

// Fields are read with objects written as their paths.
class ConsoleContext : public engine::FieldContext {
public:
    // Holds the session by reference, so a context must not outlive the command that made it.
    explicit ConsoleContext(Session& s) : session_(s) {}
    // Null comes back in two cases that only `error` tells apart: a JSON null means "no object"
    // and leaves `error` alone, while a path that finds nothing sets it.
    engine::GameObject* resolve(const json& ref, std::string& error) override {
        if (ref.is_null()) return nullptr;
        engine::GameObject* obj = find_object(session_, ref);
        if (!obj) error = "no object " + show(ref);
        return obj;
    }
    // The inverse of resolve: an object becomes its path and a null pointer becomes JSON null, so
    // a value read by cmd_get can be handed back to cmd_set.
    json reference(const engine::GameObject* obj) override { return obj ? json(obj->path()) : json(); }
    // Assets come from the current scene's own extension; the shared set stands in only while no
    // scene is loaded.
    engine::Assets& assets() override {
        engine::Scene* scene = session_.engine.scenes().current();
        return scene ? scene->extension<engine::content::SceneAssets>().assets : engine::Assets::shared();
    }

private:
    Session& session_;
};

// The answer of cmd_scene. "scenes" keeps the order of the build list, the list that cmd_scene
// checks an index against. With no current scene "name" is null rather than absent.
json scene_info(Session& s) {
    auto& scenes = s.engine.scenes();
    json names = json::array();
    for (auto& entry : scenes.build_list()) names.push_back(entry.name);
    engine::Scene* current = scenes.current();
    return {{"index", scenes.current_index()}, {"name", current ? json(current->name()) : json()}, {"scenes", names}};
}

// Turns a missing component into a command error that names the object's path, so cmd_get can use
// the result without a null check.
template <class T>
T& need_part(engine::GameObject& obj, const char* what) {
    T* part = obj.get_component<T>();
    if (!part) throw CommandError("object '" + obj.path() + "' has no " + what);
    return *part;
}

}  // namespace

json cmd_step(Session& s, const json& req) {
    double wanted = 0;
    if (auto n = optional_number(req, "frames")) wanted = *n;
    else if (auto sec = optional_number(req, "seconds")) wanted = *sec / s.fixed_dt;
    else throw CommandError("step needs \"frames\" or \"seconds\"");
    // Checked before rounding: a count past long long has no rounded value.
    if (!(wanted > -0.5 && wanted < kMaxStepFrames + 0.5))
        throw CommandError("frames must be from 0 to " + std::to_string(kMaxStepFrames));
    const long long frames = std::llround(wanted);
    long long ran = 0;
    for (; ran < frames && !s.engine.quit_requested(); ++ran) {
        if (!s.host) {
            s.engine.run_frame(s.fixed_dt);
        } else if (!s.host->run_frame(s.fixed_dt)) {
            s.quit = true;  // the window was closed
            break;
        }
    }
    return {{"frames", ran}, {"time", s.engine.clock().now}, {"frame", s.engine.clock().frame}};
}

// {"file": "shot.png"}: the window's current frame as a PNG.
json cmd_screenshot(Session& s, const json& req) {
    const std::string file = need_string(req, "file");
    if (file.empty()) throw CommandError("\"file\" names the PNG to write");
    if (!s.host) throw CommandError("a headless run has no window to capture; run without --headless");
    // A reason from the host becomes the command's error, so the file name is returned only when
    // the host reported none.
    if (std::string err = s.host->screenshot(file); !err.empty()) throw CommandError(err);
    return {{"file", file}};
}

json cmd_scene(Session& s, const json& req) {
    auto it = req.find("load");
    if (it != req.end()) {
        auto& scenes = s.engine.scenes();
        int index = -1;
        long long whole = -1;
        if (it->is_string()) index = scenes.index_of(it->get<std::string>());
        else if (!it->is_number_integer()) throw CommandError("\"load\" is a scene name or index");
        // An index past int (4294967296) must not wrap onto a real scene.
        else if (engine::json_whole_number(*it, 0, std::numeric_limits<int>::max(), whole)) index = static_cast<int>(whole);
        if (index < 0 || index >= static_cast<int>(scenes.build_list().size()))
            throw CommandError("no scene " + show(*it) + " in the build list");
        // Between frames: the safe point. A refused scene leaves the current one running.
        if (std::string err = scenes.load_now(index); !err.empty()) throw CommandError(err);
    }
    return scene_info(s);
}

// An object that is not found is an answer here, not an error, so a test can ask whether something
// exists yet.
json cmd_find(Session& s, const json& req) {
    engine::GameObject* obj = find_object(s, need(req, "object"));
    if (!obj) return {{"exists", false}};
    json components = json::array();
    // A destroyed component can still be in the list, so it is skipped: the answer names only the
    // live ones.
    for (auto& c : obj->components())
        if (!c->destroyed()) components.push_back(c->class_info().name);
    json children = json::array();
    // A child slot may be null, so the pointer is tested before destroyed() is asked.
    for (size_t i = 0; i < obj->child_count(); ++i)
        if (engine::GameObject* c = obj->child(i); c && !c->destroyed()) children.push_back(c->name);
    return {{"exists", true},
            {"active", obj->active_self()},
            {"active_in_hierarchy", obj->active_in_hierarchy()},
            {"path", obj->path()},
            {"tag", obj->tag},
            {"components", components},
            {"children", children}};
}

// Two ways to read: "field" goes through reflection and also needs "component", while "property"
// picks from the fixed names below. When a request has both, "field" wins and "property" is not
// looked at.
json cmd_get(Session& s, const json& req) {
    engine::GameObject& obj = need_object(s, req);
    if (req.contains("field")) {
        engine::Component& c = need_component(obj, need_string(req, "component"));
        // With this context a field that refers to an object comes back as its path.
        ConsoleContext ctx(s);
        json value;
        if (std::string err = engine::get_field(c, need_string(req, "field"), ctx, value); !err.empty())
            throw CommandError(err);
        return {{"value", std::move(value)}};
    }
    const std::string what = need_string(req, "property");
    if (what == "active") return {{"value", obj.active_self()}, {"active_in_hierarchy", obj.active_in_hierarchy()}};
    if (what == "position") return {{"value", vec3(obj.transform().position())}};
    // The angles are worked out from the stored rotation. One turn can be written as several sets
    // of angles, so they need not equal the ones last set.
    if (what == "rotation") return {{"value", vec3(engine::euler_angles(obj.transform().rotation()))}};
    if (what == "tag") return {{"value", obj.tag}};
    if (what == "text") return {{"value", need_part<engine::Text>(obj, "Text").text}};
    if (what == "sprite") {
        auto& sprite = need_part<engine::Image>(obj, "Image").sprite;
        // An image without a sprite gives a null value, which a test can tell apart from a missing
        // Image, since that is an error.
        return {{"value", sprite ? json(sprite->name) : json()}};
    }
    if (what == "interactable") return {{"value", need_part<engine::Button>(obj, "Button").interactable}};
    if (what == "screen_rect") {  // where a finger finds it: [min x, min y, max x, max y]
        engine::Vec2 lo, hi;
        // Both corners are filled by the call, then flattened into one list of four numbers.
        need_part<engine::RectTransform>(obj, "RectTransform").screen_bounds(lo, hi);
        return {{"value", {lo.x, lo.y, hi.x, hi.y}}};
    }
    throw CommandError("unknown property '" + what +
                       "' (active, position, rotation, tag, text, sprite, interactable, screen_rect, or a component's field)");
}

// {"object": ..., "component": "Rigidbody", "field": "mass", "value": 2}: sets a reflected field
// as a scene file would, through the same reader and with the same limits and reasons (objects
// are named by their paths). A value that is refused changes nothing.
json cmd_set(Session& s, const json& req) {
    engine::GameObject& obj = need_object(s, req);
    engine::Component& c = need_component(obj, need_string(req, "component"));
    const std::string name = need_string(req, "field");
    const json& value = need(req, "value");
    ConsoleContext ctx(s);
    if (std::string err = engine::set_field(c, name, value, ctx); !err.empty()) throw CommandError(err);
    json now;
    // Read back from the component instead of echoing the request, so the reply shows the value as
    // the component now holds it.
    engine::get_field(c, name, ctx, now);
    return {{"value", now}};
}

// Runs a reflected operation of one component. The operation's own description says which kind of
// argument it takes, and the request's "arg" is converted to that kind before anything is invoked.
json cmd_call(Session& s, const json& req) {
    engine::GameObject& obj = need_object(s, req);
    engine::Component& c = need_component(obj, need_string(req, "component"));
    const std::string name = need_string(req, "operation");
    const engine::OperationInfo* op = c.class_info().find_operation(name);
    if (!op) throw CommandError(c.class_info().name + " has no operation '" + name + "'");
    // A request without "arg" is treated like one with a null "arg"; the conversion below decides
    // whether the operation's kind accepts that.
    const json arg_json = req.value("arg", json());
    std::optional<engine::Arg> arg = engine::arg_from_json(arg_json, op->arg);
    if (!arg) throw CommandError("operation '" + name + "' takes " + std::string(engine::arg_kind_name(op->arg)));
    // The operation reports failure as text, and an empty text means it worked. There is no result
    // to pass on, hence the empty object below.
    std::string err = op->invoke(c, *arg);
    if (!err.empty()) throw CommandError(err);
    return json::object();
}

json cmd_teleport(Session& s, const json& req) {
    engine::GameObject& obj = need_object(s, req);
    if (!req.contains("position") && !req.contains("rotation"))
        throw CommandError("teleport needs \"position\" or \"rotation\"");
    // Both are read before either is set: a bad request moves nothing.
    const auto position = req.contains("position") ? std::optional(need_vec3(req, "position", kWorld)) : std::nullopt;
    // need_vec3 throws when a value is out of range: a good position with a rotation of 400 fails
    // here, before the position has been applied.
    const auto rotation = req.contains("rotation") ? std::optional(need_vec3(req, "rotation", kAngles)) : std::nullopt;
    // Only what the request named is set; the other part keeps its value.
    if (position) obj.transform().set_position(*position);
    if (rotation) obj.transform().set_rotation(engine::euler(*rotation));
    // Both parts are read back from the transform, even when only one was set.
    return {{"position", vec3(obj.transform().position())},
            {"rotation", vec3(engine::euler_angles(obj.transform().rotation()))}};
}

}  // namespace app::automation
