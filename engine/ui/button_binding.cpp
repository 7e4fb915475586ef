/*
 * Resolves an on-click call from JSON and later runs it on its target. Reading looks up the type
 * and operation in ClassDB, converts the argument to the kind the operation takes and resolves the
 * target object. Invoking fetches the object and its component afresh, since either may have gone
 * in the meantime. Errors travel as strings, and an empty one means success.
 */
#include "engine/ui/button_binding.h"

#include <nlohmann/json.hpp>

#include "engine/core/component.h"

namespace engine {

namespace {
nlohmann::json arg_to_json(const Arg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return nullptr;
}

// Returns the error text; the value itself goes to out, which is left alone on failure.
std::string text_field(const nlohmann::json& v, const char* key, std::string& out) {
    auto it = v.find(key);
    if (it == v.end() || !it->is_string()) return std::string("a binding needs \"") + key + "\" as a string";
    out = it->get<std::string>();
    return {};
}
}  // namespace

std::string ButtonBinding::describe() const {
    return (component ? component->name : std::string("?")) + "." + (operation ? operation->name : std::string("?"));
}

std::string ButtonBinding::invoke() const {
    if (!component || !operation) return "binding was never set up";
    GameObject* obj = target.get();
    if (!obj) return "the target of " + describe() + " is gone";
    // The binding stores the component's type, not a pointer to the component, so a removed one is
    // noticed here.
    Component* c = obj->get_component(*component);
    if (!c) return "object '" + obj->name + "' no longer has a " + component->name + " for " + describe();
    try {
        return call_operation(*c, operation->name, arg);
    } catch (...) {  // call_operation reports standard exceptions itself
        return describe() + " failed";
    }
}

std::string FieldCodec<ButtonBinding>::read(const nlohmann::json& v, ButtonBinding& out, FieldContext& ctx) {
    if (!v.is_object()) return json_type_error("a binding object", v);
    if (!v.contains("target")) return "a binding needs a \"target\"";
    std::string type_name, op_name;
    if (auto err = text_field(v, "component", type_name); !err.empty()) return err;
    if (auto err = text_field(v, "operation", op_name); !err.empty()) return err;

    const ClassInfo* type = ClassDB::find(type_name);
    if (!type) return "unknown component type '" + type_name + "' for operation '" + op_name + "'";
    const OperationInfo* op = type->find_operation(op_name);
    if (!op) return type_name + " has no operation '" + op_name + "'";

    // A missing argument becomes JSON null, which leaves it to arg_from_json to decide whether the
    // operation accepts that.
    const nlohmann::json arg_json = v.value("arg", nlohmann::json());
    std::optional<Arg> arg = arg_from_json(arg_json, op->arg);
    if (!arg) return "operation '" + op_name + "' of " + type_name + " takes " + std::string(arg_kind_name(op->arg));

    std::string err;
    GameObject* obj = ctx.resolve(v["target"], err);
    if (!err.empty()) return "target of operation '" + op_name + "': " + err;
    // A null object without an error text is refused too, so no binding is read without a target.
    if (!obj) return "operation '" + op_name + "' needs a target object";
    if (!obj->get_component(*type))
        return "object '" + obj->name + "' has no " + type_name + " for operation '" + op_name + "'";

    // Assigned in one go after the last check, so a failed read leaves out as it was. The object
    // is held weakly, while type and op are plain pointers that must outlive the binding.
    out = ButtonBinding{weak(obj), type, op, std::move(*arg)};
    return {};
}

void FieldCodec<ButtonBinding>::write(const ButtonBinding& b, nlohmann::json& out, FieldContext& ctx) {
    out = {{"target", ctx.reference(b.target.get())},
           {"component", b.component ? b.component->name : ""},
           {"operation", b.operation ? b.operation->name : ""}};
    // An empty argument is left out of the JSON, and read() takes the missing key as null.
    if (!std::holds_alternative<std::monostate>(b.arg)) out["arg"] = arg_to_json(b.arg);
}

}  // namespace engine
