#pragma once
// Per-class tables of fields and operations by name. One table per class serves every caller:
// scene files set fields through it, UI buttons and delayed calls call operations through it,
// the automation console reads, writes and calls through it, and copies of templates are made
// by reading every field of the original into the copy.
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/field_codec.h"

namespace engine {

class Object;
class Component;

// The single argument an operation may take.
using Arg = std::variant<std::monostate, int, float, std::string>;
enum class ArgKind { None, Int, Float, String };
std::string_view arg_kind_name(ArgKind kind);
// Converts a JSON value (null, number, string) into an argument of the wanted kind.
std::optional<Arg> arg_from_json(const nlohmann::json& value, ArgKind kind);

// What the numbers of a field may be where values outside mean nothing: a mass of 0, a field
// of view of 200 degrees, a negative drag. Every number of the value (each item of a vector)
// is checked, whoever sets it: scene files, template copies, the automation console.
struct NumberRange {
    double lo = 0, hi = 0;
    bool lo_open = false, hi_open = false;  // the bound itself is refused

    static NumberRange above(double lo, double hi) { return {lo, hi, true, false}; }
    static NumberRange from(double lo, double hi) { return {lo, hi, false, false}; }
    static NumberRange between(double lo, double hi) { return {lo, hi, true, true}; }
    // Above 0, or from 0, up to a bound that means something (engine/core/world_limits.h):
    // sizes, speeds, drags.
    static NumberRange positive(double hi) { return above(0, hi); }
    static NumberRange up_to(double hi) { return from(0, hi); }
    // Either way up to a bound: positions, offsets, angles.
    static NumberRange within(double bound) { return from(-bound, bound); }
    // An error text for the first number outside, "" when all are within.
    std::string check(const nlohmann::json& value) const;
};

struct FieldInfo {
    std::string name;
    // Both return an error text, empty on success.
    std::function<std::string(Object&, const nlohmann::json&, FieldContext&)> set;
    std::function<void(const Object&, nlohmann::json& out, FieldContext&)> get;
    // Scene files must set it (to a value that is not null): a reference the script never tests.
    bool required = false;
    // It holds numbers (a number, a vector, a colour, a list of them) and, once declared, the
    // bounds every one of them is checked against.
    bool number = false;
    std::optional<NumberRange> limits = std::nullopt;

    nlohmann::json value(const Object& self, FieldContext& ctx) const;  // what `get` writes
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Object&, const Arg&)> call;

    // Runs the operation; returns an error text for an argument of the wrong kind.
    std::string invoke(Object& self, const Arg& arg) const;
};

struct ClassInfo {
    std::string name;
    const ClassInfo* base = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // Makes a fresh instance for scene files and copies; empty for abstract classes.
    std::function<std::unique_ptr<Component>()> create;

    const FieldInfo* find_field(std::string_view name) const;        // searches the bases too
    const OperationInfo* find_operation(std::string_view name) const;
    bool is_a(const ClassInfo& other) const;
    // Every field of this class and its bases, base fields first.
    std::vector<const FieldInfo*> all_fields() const;
};

// Access by name, with the one set of error texts every caller shows: scene files, UI buttons,
// scene events and the automation console. Each returns an error text, empty on success; an
// operation that throws is reported the same way.
std::string set_field(Component& self, std::string_view field, const nlohmann::json& value, FieldContext& ctx);
std::string get_field(const Component& self, std::string_view field, FieldContext& ctx, nlohmann::json& out);
std::string call_operation(Component& self, std::string_view operation, const Arg& arg = {});
// The argument as JSON: null for none, a number, or a string.
std::string call_operation_json(Component& self, std::string_view operation, const nlohmann::json& arg);

// Every reflected class by name.
class ClassDB {
public:
    static void add(const ClassInfo& info);
    static const ClassInfo* find(std::string_view name);
    static std::vector<const ClassInfo*> all();
};

namespace detail {
// Field types made of numbers: they take a range.
template <class F>
inline constexpr bool holds_numbers = std::is_arithmetic_v<F> && !std::is_same_v<F, bool>;
template <>
inline constexpr bool holds_numbers<Vec2> = true;
template <>
inline constexpr bool holds_numbers<Vec3> = true;
template <>
inline constexpr bool holds_numbers<Color> = true;
template <>
inline constexpr bool holds_numbers<Quat> = true;
template <class T>
inline constexpr bool holds_numbers<std::vector<T>> = holds_numbers<T>;
}  // namespace detail

// Builds a class table; used by ENGINE_REFLECT below.
template <class T>
class ClassBuilder {
public:
    ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class F>
    ClassBuilder& field(std::string name, F T::*member) {
        info_.fields.push_back(FieldInfo{
            std::move(name),
            [member](Object& self, const nlohmann::json& value, FieldContext& ctx) {
                return FieldCodec<F>::read(value, static_cast<T&>(self).*member, ctx);
            },
            [member](const Object& self, nlohmann::json& out, FieldContext& ctx) {
                FieldCodec<F>::write(static_cast<const T&>(self).*member, out, ctx);
            }});
        info_.fields.back().number = detail::holds_numbers<F>;
        return *this;
    }
    // Limits the numbers of the field added last; they are checked before the field is set.
    ClassBuilder& range(NumberRange limits) {
        if (info_.fields.empty()) return *this;
        auto set = std::move(info_.fields.back().set);
        info_.fields.back().set = [limits, set](Object& self, const nlohmann::json& value, FieldContext& ctx) {
            std::string err = limits.check(value);
            return err.empty() ? set(self, value, ctx) : err;
        };
        info_.fields.back().limits = limits;
        return *this;
    }
    // Marks the field added last as one every scene file must set.
    ClassBuilder& required() {
        if (!info_.fields.empty()) info_.fields.back().required = true;
        return *this;
    }
    // A field read and written through accessors, for values that must stay valid when set
    // (a slider's value clamped into its range, a volume kept in 0..1).
    template <class G, class S>
    ClassBuilder& property(std::string name, G (T::*getter)() const, void (T::*setter)(S)) {
        using V = std::remove_cvref_t<G>;
        info_.fields.push_back(FieldInfo{
            std::move(name),
            [getter, setter](Object& self, const nlohmann::json& value, FieldContext& ctx) {
                V v = (static_cast<T&>(self).*getter)();
                std::string err = FieldCodec<V>::read(value, v, ctx);
                if (err.empty()) (static_cast<T&>(self).*setter)(v);
                return err;
            },
            [getter](const Object& self, nlohmann::json& out, FieldContext& ctx) {
                FieldCodec<V>::write((static_cast<const T&>(self).*getter)(), out, ctx);
            }});
        info_.fields.back().number = detail::holds_numbers<V>;
        return *this;
    }

    ClassBuilder& operation(std::string name, void (T::*method)()) {
        info_.operations.push_back(OperationInfo{std::move(name), ArgKind::None,
            [method](Object& self, const Arg&) { (static_cast<T&>(self).*method)(); }});
        return *this;
    }
    ClassBuilder& operation(std::string name, void (T::*method)(int)) {
        info_.operations.push_back(OperationInfo{std::move(name), ArgKind::Int,
            [method](Object& self, const Arg& a) { (static_cast<T&>(self).*method)(std::get<int>(a)); }});
        return *this;
    }
    ClassBuilder& operation(std::string name, void (T::*method)(float)) {
        info_.operations.push_back(OperationInfo{std::move(name), ArgKind::Float,
            [method](Object& self, const Arg& a) { (static_cast<T&>(self).*method)(std::get<float>(a)); }});
        return *this;
    }
    ClassBuilder& operation(std::string name, void (T::*method)(std::string)) {
        info_.operations.push_back(OperationInfo{std::move(name), ArgKind::String,
            [method](Object& self, const Arg& a) { (static_cast<T&>(self).*method)(std::get<std::string>(a)); }});
        return *this;
    }
    ClassBuilder& operation(std::string name, void (T::*method)(const std::string&)) {
        info_.operations.push_back(OperationInfo{std::move(name), ArgKind::String,
            [method](Object& self, const Arg& a) { (static_cast<T&>(self).*method)(std::get<std::string>(a)); }});
        return *this;
    }

private:
    ClassInfo& info_;
};

namespace detail {
template <class T>
std::function<std::unique_ptr<Component>()> factory_for() {
    if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
        return {};
    } else {
        return [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
}

// The table ENGINE_REFLECT defines. Built here rather than in the macro, so that no local of
// the macro can shadow a member of the class it reflects.
template <class T, class Base>
ClassInfo make_class_info(const char* name) {
    ClassInfo info;
    info.name = name;
    info.base = &Base::static_class();
    info.create = factory_for<T>();
    ClassBuilder<T> builder(info);
    T::reflect(builder);
    return info;
}
}  // namespace detail

}  // namespace engine

// Inside a reflected class: declares its table, and lets the table reach private members.
#define ENGINE_CLASS(Class)                                                    \
public:                                                                        \
    static const ::engine::ClassInfo& static_class();                          \
    const ::engine::ClassInfo& class_info() const override { return static_class(); } \
    static void reflect(::engine::ClassBuilder<Class>& r);                     \
    friend class ::engine::ClassBuilder<Class>;                                \
                                                                               \
private:

// In the class's .cpp: defines the table and registers it by name. `body` fills the table:
//   ENGINE_REFLECT(fadeinout, engine::Behaviour) {
//       r.field("ImageFade", &fadeinout::ImageFade).operation("fade_in", &fadeinout::fade_in);
//   }
#define ENGINE_REFLECT(Class, Base)                                            \
    const ::engine::ClassInfo& Class::static_class() {                         \
        static const ::engine::ClassInfo reflected_class_info_ =               \
            ::engine::detail::make_class_info<Class, Base>(#Class);            \
        return reflected_class_info_;                                          \
    }                                                                          \
    namespace {                                                                \
    [[maybe_unused]] const bool registered_##Class = [] {                      \
        ::engine::ClassDB::add(Class::static_class());                         \
        return true;                                                           \
    }();                                                                       \
    }                                                                          \
    void Class::reflect([[maybe_unused]] ::engine::ClassBuilder<Class>& r)
