/*
 * Reads, writes and calls the reflected members of components by name at run time. A lookup goes
 * from a class up through its bases, the entry it finds does the typed work, and failures come
 * back as text, with "" for success. JSON arguments are first turned into the kind the operation
 * declares, then take the same path as native ones. Classes themselves are found in one table
 * behind a mutex; it stores pointers, so a registered ClassInfo must outlive its use there.
 */
#include "engine/core/reflection.h"

#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/component.h"
#include "engine/platform/log.h"

namespace engine {

nlohmann::json FieldInfo::value(const Object& self, FieldContext& ctx) const {
    nlohmann::json out;
    get(self, out, ctx);
    return out;
}

std::string_view arg_kind_name(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "an integer";
        case ArgKind::Float: return "a number";
        case ArgKind::String: return "a string";
    }
    return "?";
}

namespace {
// The case numbers are positions in the Arg variant, so they must change with the order of its
// alternatives. The empty argument falls to the default.
ArgKind kind_of(const Arg& a) {
    switch (a.index()) {
        case 1: return ArgKind::Int;
        case 2: return ArgKind::Float;
        case 3: return ArgKind::String;
        default: return ArgKind::None;
    }
}
}  // namespace

// Empty when the value does not suit the kind. An operation without an argument accepts only null,
// so a stray value is refused rather than dropped.
std::optional<Arg> arg_from_json(const nlohmann::json& v, ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            if (v.is_null()) return Arg{};
            return std::nullopt;
        case ArgKind::Int: {
            long long whole = 0;
            if (v.is_number() && json_whole_number(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), whole))
                return Arg{static_cast<int>(whole)};
            return std::nullopt;
        }
        case ArgKind::Float: {
            double d = 0;
            // The range is checked while the value is still a double, so the narrowing cast cannot
            // overflow.
            if (json_finite_number(v, std::numeric_limits<float>::max(), d).empty()) return Arg{static_cast<float>(d)};
            return std::nullopt;
        }
        case ArgKind::String:
            if (v.is_string()) return Arg{v.get<std::string>()};
            return std::nullopt;
    }
    return std::nullopt;
}

// Conversion goes one way: an int is widened to float, but a float is refused for an integer
// operation, even 2.0. Ints beyond 2^24 may be rounded: 16777217 arrives as 16777216.
std::string OperationInfo::invoke(Object& self, const Arg& a) const {
    const ArgKind given = kind_of(a);
    // An integer is a fine number: buttons and scene files write 2 for 2.0.
    if (arg == ArgKind::Float && given == ArgKind::Int) {
        call(self, Arg{static_cast<float>(std::get<int>(a))});
        return {};
    }
    if (given != arg)
        return "operation '" + name + "' takes " + std::string(arg_kind_name(arg)) + ", not " +
               std::string(arg_kind_name(given));
    call(self, a);
    return {};
}

std::string NumberRange::check(const nlohmann::json& value) const {
    auto one = [&](const nlohmann::json& v) -> std::string {
        if (!v.is_number()) return {};  // the field's own reader names the wrong kind
        const double d = v.get<double>();
        // Negated comparisons make NaN fail both bounds. With lo 0 open and hi 1 closed, 1 passes
        // and 0 gives "expected a number above 0 and at most 1, got 0".
        const bool low = lo_open ? !(d > lo) : !(d >= lo);
        const bool high = hi_open ? !(d < hi) : !(d <= hi);
        if (!low && !high) return {};
        std::ostringstream text;
        text << "expected a number ";
        if (lo_open && hi_open) text << "between " << lo << " and " << hi;
        else if (lo_open) text << "above " << lo << " and at most " << hi;
        else if (hi_open) text << "from " << lo << " and below " << hi;
        else text << "from " << lo << " to " << hi;
        text << ", got " << d;
        return text.str();
    };
    if (!value.is_array()) return one(value);
    // Stops at the first bad item, and nested lists stack their indices: [[0, 5]] against 0 to 1
    // starts with "[0]: [1]: ". An empty list passes.
    for (size_t i = 0; i < value.size(); ++i)  // vectors, and lists of vectors
        if (std::string err = check(value[i]); !err.empty()) return item_error(i, err);
    return {};
}

std::string set_field(Component& self, std::string_view field, const nlohmann::json& value, FieldContext& ctx) {
    const ClassInfo& type = self.class_info();
    const FieldInfo* f = type.find_field(field);
    if (!f) return type.name + " has no field '" + std::string(field) + "'";
    // As in a scene file: a reference the script never tests cannot be emptied.
    if (f->required && value.is_null()) return type.name + "." + f->name + " is required, but null";
    std::string err = f->set(self, value, ctx);
    // The prefix is added only to a real error, since callers take any non-empty text as failure.
    return err.empty() ? err : type.name + "." + f->name + ": " + err;
}

// When the field is unknown, `out` is left as it was.
std::string get_field(const Component& self, std::string_view field, FieldContext& ctx, nlohmann::json& out) {
    const ClassInfo& type = self.class_info();
    const FieldInfo* f = type.find_field(field);
    if (!f) return type.name + " has no field '" + std::string(field) + "'";
    f->get(self, out, ctx);
    return {};
}

// Exceptions derived from std::exception become error text; whatever the operation changed before
// throwing stays changed.
std::string call_operation(Component& self, std::string_view operation, const Arg& arg) {
    const ClassInfo& type = self.class_info();
    const OperationInfo* op = type.find_operation(operation);
    if (!op) return type.name + " has no operation '" + std::string(operation) + "'";
    try {
        std::string err = op->invoke(self, arg);
        return err.empty() ? err : type.name + ": " + err;
    } catch (const std::exception& e) {
        return type.name + "." + op->name + " failed: " + e.what();
    }
}

// The operation is looked up first because its declared kind decides how the JSON is read: 2
// becomes a float for a number operation and an int for an integer one.
std::string call_operation_json(Component& self, std::string_view operation, const nlohmann::json& arg) {
    const ClassInfo& type = self.class_info();
    const OperationInfo* op = type.find_operation(operation);
    if (!op) return type.name + " has no operation '" + std::string(operation) + "'";
    std::optional<Arg> a = arg_from_json(arg, op->arg);
    if (!a)
        return type.name + ": operation '" + op->name + "' takes " + std::string(arg_kind_name(op->arg)) + ", got " +
               arg.dump();
    return call_operation(self, operation, *a);
}

// The most derived class is searched first, so its field hides a base's field of the same name.
// The result points into that class's own list.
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

// Compares addresses, not names, so each class needs a single ClassInfo. A class counts as itself.
bool ClassInfo::is_a(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base)
        if (c == &other) return true;
    return false;
}

// Inserting at the front turns the walk from derived to base into base-first order. A name used in
// both base and derived appears twice here, unlike in find_field.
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
    // The transparent comparator lets find() take a string_view without building a string.
    std::map<std::string, const ClassInfo*, std::less<>> classes;
};
// Built on first call, so classes can register during static initialisation whatever order the
// source files start in.
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

// Adding the same ClassInfo again does nothing and logs nothing.
void ClassDB::add(const ClassInfo& info) {
    std::lock_guard lock(registry().mutex);
    auto [it, added] = registry().classes.emplace(info.name, &info);
    // Scene files name classes: two of one name would make one of them unreachable.
    if (!added && it->second != &info) log::error("Two reflected classes are named '" + info.name + "'; the first is kept");
}

const ClassInfo* ClassDB::find(std::string_view name) {
    std::lock_guard lock(registry().mutex);
    auto it = registry().classes.find(name);
    return it == registry().classes.end() ? nullptr : it->second;
}

// A copy in name order, which the caller can walk after the lock is released.
std::vector<const ClassInfo*> ClassDB::all() {
    std::lock_guard lock(registry().mutex);
    std::vector<const ClassInfo*> out;
    for (auto& [n, c] : registry().classes) out.push_back(c);
    return out;
}

}  // namespace engine
