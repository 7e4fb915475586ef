#pragma once
// How each kind of field is read from and written to JSON: the value format shared by scene
// files, the automation console and template copies. Modules add codecs for their own types
// (materials, sprites, clips, meshes) by specialising FieldCodec next to the type.
//
// Every header a script includes pulls this one in, so it sees JSON only as a declared type:
// codecs write into an out-parameter and the JSON work itself lives in field_codec.cpp, which
// keeps scripts quick to compile.
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class Component;
class Assets;

// What a codec needs from whoever is reading: object references and named assets.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // Resolves a reference value (a scene file id, a path or a runtime id) to an object.
    // Null with `error` set when it names nothing; null with no error for a JSON null.
    virtual GameObject* resolve(const nlohmann::json& ref, std::string& error) = 0;
    virtual nlohmann::json reference(const GameObject* obj) = 0;
    virtual Assets& assets() = 0;
};

template <class T, class Enable = void>
struct FieldCodec;  // a field type without a codec cannot be reflected
// Each codec has
//   static std::string read(const nlohmann::json& v, T& out, FieldContext&);  // error text, "" when read
//   static void write(const T& v, nlohmann::json& out, FieldContext&);

std::string json_type_error(const char* wanted, const nlohmann::json& got);
// "[2]: <error>", for an item of a list.
std::string item_error(size_t index, const std::string& error);

// The plain values a codec writes.
void write_null(nlohmann::json& out);
void write_bool(nlohmann::json& out, bool v);
void write_integer(nlohmann::json& out, long long v);
void write_unsigned(nlohmann::json& out, unsigned long long v);
void write_number(nlohmann::json& out, double v);
void write_string(nlohmann::json& out, const std::string& v);
void write_floats(nlohmann::json& out, const float* v, size_t count);  // a list of numbers

template <>
struct FieldCodec<bool> {
    static std::string read(const nlohmann::json& v, bool& out, FieldContext&);
    static void write(bool v, nlohmann::json& out, FieldContext&) { write_bool(out, v); }
};

// A JSON number that is a whole number within [lo, hi]: 3 and 3.0 both read as 3.
bool json_whole_number(const nlohmann::json& v, double lo, double hi, long long& out);
// The same as a field reads it, with the error text: "expected an integer from lo to hi, got ...".
std::string read_integer(const nlohmann::json& v, long long lo, long long hi, long long& out);

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static_assert(sizeof(T) <= 4, "fields hold integers of at most 32 bits");
    static std::string read(const nlohmann::json& v, T& out, FieldContext&) {
        long long whole = 0;
        std::string err = read_integer(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), whole);
        if (err.empty()) out = static_cast<T>(whole);
        return err;
    }
    static void write(T v, nlohmann::json& out, FieldContext&) {
        if constexpr (std::is_signed_v<T>)
            write_integer(out, v);
        else
            write_unsigned(out, v);
    }
};

// A JSON number that is finite and within +-max, the range of the field's type (1e39 is a fine
// double but no float). Returns an error text, "" when it fits.
std::string json_finite_number(const nlohmann::json& v, double max, double& out);

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string read(const nlohmann::json& v, T& out, FieldContext&) {
        double d = 0;
        std::string err = json_finite_number(v, static_cast<double>(std::numeric_limits<T>::max()), d);
        if (err.empty()) out = static_cast<T>(d);
        return err;
    }
    static void write(T v, nlohmann::json& out, FieldContext&) { write_number(out, static_cast<double>(v)); }
};

// Enumerations are stored as their integer value, from 0 to their last one: each reflected
// enumeration declares `constexpr T enum_last(T)` beside itself (found by argument lookup), so
// a scene file cannot make a value the enumeration does not have.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static std::string read(const nlohmann::json& v, T& out, FieldContext&) {
        constexpr int last = static_cast<int>(enum_last(T{}));
        long long whole = 0;
        std::string err = read_integer(v, 0, last, whole);
        if (err.empty()) out = static_cast<T>(whole);
        return err;
    }
    static void write(T v, nlohmann::json& out, FieldContext&) { write_integer(out, static_cast<int>(v)); }
};

template <>
struct FieldCodec<std::string> {
    static std::string read(const nlohmann::json& v, std::string& out, FieldContext&);
    static void write(const std::string& v, nlohmann::json& out, FieldContext&) { write_string(out, v); }
};

// Numbers in a fixed-size array: vectors [x, y, z], colours [r, g, b, a] (alpha optional).
std::string read_floats(const nlohmann::json& v, float* out, size_t min_count, size_t max_count);

template <>
struct FieldCodec<Vec2> {
    static std::string read(const nlohmann::json& v, Vec2& out, FieldContext&) { return read_floats(v, &out.x, 2, 2); }
    static void write(const Vec2& v, nlohmann::json& out, FieldContext&) { write_floats(out, &v.x, 2); }
};
template <>
struct FieldCodec<Vec3> {
    static std::string read(const nlohmann::json& v, Vec3& out, FieldContext&) { return read_floats(v, &out.x, 3, 3); }
    static void write(const Vec3& v, nlohmann::json& out, FieldContext&) { write_floats(out, &v.x, 3); }
};
template <>
struct FieldCodec<Color> {
    static std::string read(const nlohmann::json& v, Color& out, FieldContext&) {
        Color c{0, 0, 0, 1};  // alpha 1 unless given
        std::string err = read_floats(v, &c.r, 3, 4);
        if (err.empty()) out = c;
        return err;
    }
    static void write(const Color& c, nlohmann::json& out, FieldContext&) { write_floats(out, &c.r, 4); }
};
// Rotations are written as angles about x, y and z in degrees.
template <>
struct FieldCodec<Quat> {
    static std::string read(const nlohmann::json& v, Quat& out, FieldContext& ctx);
    static void write(const Quat& q, nlohmann::json& out, FieldContext& ctx);
};

// References to scene objects, their transforms and their components.
template <>
struct FieldCodec<Weak<GameObject>> {
    static std::string read(const nlohmann::json& v, Weak<GameObject>& out, FieldContext& ctx);
    static void write(const Weak<GameObject>& v, nlohmann::json& out, FieldContext& ctx);
};
template <>
struct FieldCodec<Weak<Transform>> {
    static std::string read(const nlohmann::json& v, Weak<Transform>& out, FieldContext& ctx);
    static void write(const Weak<Transform>& v, nlohmann::json& out, FieldContext& ctx);
};

// A component reference names its object; the component of that type on it is taken.
std::string read_component_ref(const nlohmann::json& v, FieldContext& ctx, const void* class_info,
                               Component*& out);
void write_component_ref(const Component* c, nlohmann::json& out, FieldContext& ctx);

template <class T>
struct FieldCodec<Weak<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::string read(const nlohmann::json& v, Weak<T>& out, FieldContext& ctx) {
        Component* found = nullptr;
        std::string err = read_component_ref(v, ctx, &T::static_class(), found);
        if (!err.empty()) return err;
        out = weak(static_cast<T*>(found));
        return {};
    }
    static void write(const Weak<T>& v, nlohmann::json& out, FieldContext& ctx) {
        write_component_ref(v.get(), out, ctx);
    }
};

// Lists, item by item: the size of a list (an error text when `v` is none), its items, and
// a list written by appending.
std::string json_list_size(const nlohmann::json& v, size_t& count);
const nlohmann::json& json_item(const nlohmann::json& list, size_t index);
void write_empty_list(nlohmann::json& out);
nlohmann::json& append_item(nlohmann::json& list);  // a new null item at the end

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string read(const nlohmann::json& v, std::vector<T>& out, FieldContext& ctx) {
        size_t count = 0;
        if (std::string err = json_list_size(v, count); !err.empty()) return err;
        std::vector<T> items(count);
        for (size_t i = 0; i < count; ++i) {
            std::string err = FieldCodec<T>::read(json_item(v, i), items[i], ctx);
            if (!err.empty()) return item_error(i, err);
        }
        out = std::move(items);
        return {};
    }
    static void write(const std::vector<T>& v, nlohmann::json& out, FieldContext& ctx) {
        write_empty_list(out);
        for (const T& item : v) FieldCodec<T>::write(item, append_item(out), ctx);
    }
};

}  // namespace engine
