#include "engine/core/reflection.h"

#include <map>
#include <mutex>

#include "engine/core/component.h"

namespace engine {

std::string_view arg_kind_name(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "an integer";
        case ArgKind::Float: return "a number";
        case ArgKind::String: return "a string";
    }
    return "?";
}

std::optional<Arg> arg_from_json(const nlohmann::json& v, ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            if (v.is_null()) return Arg{};
            return std::nullopt;
        case ArgKind::Int:
            if (v.is_number_integer()) return Arg{v.get<int>()};
            return std::nullopt;
        case ArgKind::Float:
            if (v.is_number()) return Arg{v.get<float>()};
            return std::nullopt;
        case ArgKind::String:
            if (v.is_string()) return Arg{v.get<std::string>()};
            return std::nullopt;
    }
    return std::nullopt;
}

std::string OperationInfo::invoke(Object& self, const Arg& a) const {
    const bool fits = (arg == ArgKind::None && std::holds_alternative<std::monostate>(a)) ||
                      (arg == ArgKind::Int && std::holds_alternative<int>(a)) ||
                      (arg == ArgKind::Float && (std::holds_alternative<float>(a) || std::holds_alternative<int>(a))) ||
                      (arg == ArgKind::String && std::holds_alternative<std::string>(a));
    if (!fits) return "operation '" + name + "' takes " + std::string(arg_kind_name(arg));
    if (arg == ArgKind::Float && std::holds_alternative<int>(a)) call(self, Arg{static_cast<float>(std::get<int>(a))});
    else call(self, a);
    return {};
}

const FieldInfo* ClassInfo::find_field(std::string_view n) const {
    for (const ClassInfo* c = this; c; c = c->base)
        for (const auto& f : c->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* ClassInfo::find_operation(std::string_view n) const {
    for (const ClassInfo* c = this; c; c = c->base)
        for (const auto& o : c->operations)
            if (o.name == n) return &o;
    return nullptr;
}

bool ClassInfo::is_a(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base)
        if (c == &other) return true;
    return false;
}

std::vector<const FieldInfo*> ClassInfo::all_fields() const {
    std::vector<const ClassInfo*> chain;
    for (const ClassInfo* c = this; c; c = c->base) chain.insert(chain.begin(), c);
    std::vector<const FieldInfo*> out;
    for (const ClassInfo* c : chain)
        for (const auto& f : c->fields) out.push_back(&f);
    return out;
}

namespace {
struct Registry {
    std::mutex mutex;
    std::map<std::string, const ClassInfo*, std::less<>> classes;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

void ClassDB::add(const ClassInfo& info) {
    std::lock_guard lock(registry().mutex);
    registry().classes[info.name] = &info;
}

const ClassInfo* ClassDB::find(std::string_view name) {
    std::lock_guard lock(registry().mutex);
    auto it = registry().classes.find(name);
    return it == registry().classes.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassDB::all() {
    std::lock_guard lock(registry().mutex);
    std::vector<const ClassInfo*> out;
    for (auto& [n, c] : registry().classes) out.push_back(c);
    return out;
}

}  // namespace engine
