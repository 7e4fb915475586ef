#pragma once
// How each kind of field is read from and written to JSON: the value format shared by scene
// files, the automation console and template copies. Modules add codecs for their own types
// (materials, sprites, clips, meshes) by specialising FieldCodec next to the type.
#include <array>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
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

std::string json_type_error(const char* wanted, const nlohmann::json& got);
// "[2]: <error>", for an item of a list.
std::string item_error(size_t index, const std::string& error);

template <>
struct FieldCodec<bool> {
    static std::string read(const nlohmann::json& v, bool& out, FieldContext&) {
        if (!v.is_boolean()) return json_type_error("a boolean", v);
        out = v.get<bool>();
        return {};
    }
    static nlohmann::json write(bool v, FieldContext&) { return v; }
};

// A JSON number that is a whole number within [lo, hi]: 3 and 3.0 both read as 3.
bool json_whole_number(const nlohmann::json& v, double lo, double hi, long long& out);

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string read(const nlohmann::json& v, T& out, FieldContext&) {
        long long whole = 0;
        if (!v.is_number()) return json_type_error("an integer", v);
        if (!json_whole_number(v, static_cast<double>(std::numeric_limits<T>::min()),
                               static_cast<double>(std::numeric_limits<T>::max()), whole))
            return "expected an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                   std::to_string(std::numeric_limits<T>::max()) + ", got " + v.dump();
        out = static_cast<T>(whole);
        return {};
    }
    static nlohmann::json write(T v, FieldContext&) { return v; }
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
    static nlohmann::json write(T v, FieldContext&) { return v; }
};

// Enumerations are stored as their integer value, from 0 to their last one: each reflected
// enumeration declares `constexpr T enum_last(T)` beside itself (found by argument lookup), so
// a scene file cannot make a value the enumeration does not have.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static std::string read(const nlohmann::json& v, T& out, FieldContext&) {
        constexpr int last = static_cast<int>(enum_last(T{}));
        long long whole = 0;
        if (!v.is_number()) return json_type_error("an integer", v);
        if (!json_whole_number(v, 0, last, whole))
            return "expected an integer from 0 to " + std::to_string(last) + ", got " + v.dump();
        out = static_cast<T>(whole);
        return {};
    }
    static nlohmann::json write(T v, FieldContext&) { return static_cast<int>(v); }
};

template <>
struct FieldCodec<std::string> {
    static std::string read(const nlohmann::json& v, std::string& out, FieldContext&) {
        if (!v.is_string()) return json_type_error("a string", v);
        out = v.get<std::string>();
        return {};
    }
    static nlohmann::json write(const std::string& v, FieldContext&) { return v; }
};

// Numbers in a fixed-size array: vectors [x, y, z], colours [r, g, b, a] (alpha optional).
std::string read_floats(const nlohmann::json& v, float* out, size_t min_count, size_t max_count);

template <>
struct FieldCodec<Vec2> {
    static std::string read(const nlohmann::json& v, Vec2& out, FieldContext&) { return read_floats(v, &out.x, 2, 2); }
    static nlohmann::json write(const Vec2& v, FieldContext&) { return {v.x, v.y}; }
};
template <>
struct FieldCodec<Vec3> {
    static std::string read(const nlohmann::json& v, Vec3& out, FieldContext&) { return read_floats(v, &out.x, 3, 3); }
    static nlohmann::json write(const Vec3& v, FieldContext&) { return {v.x, v.y, v.z}; }
};
template <>
struct FieldCodec<Color> {
    static std::string read(const nlohmann::json& v, Color& out, FieldContext&) {
        Color c{0, 0, 0, 1};  // alpha 1 unless given
        std::string err = read_floats(v, &c.r, 3, 4);
        if (err.empty()) out = c;
        return err;
    }
    static nlohmann::json write(const Color& c, FieldContext&) { return {c.r, c.g, c.b, c.a}; }
};
// Rotations are written as angles about x, y and z in degrees.
template <>
struct FieldCodec<Quat> {
    static std::string read(const nlohmann::json& v, Quat& out, FieldContext& ctx);
    static nlohmann::json write(const Quat& q, FieldContext& ctx);
};

// References to scene objects, their transforms and their components.
template <>
struct FieldCodec<Weak<GameObject>> {
    static std::string read(const nlohmann::json& v, Weak<GameObject>& out, FieldContext& ctx);
    static nlohmann::json write(const Weak<GameObject>& v, FieldContext& ctx);
};
template <>
struct FieldCodec<Weak<Transform>> {
    static std::string read(const nlohmann::json& v, Weak<Transform>& out, FieldContext& ctx);
    static nlohmann::json write(const Weak<Transform>& v, FieldContext& ctx);
};

// A component reference names its object; the component of that type on it is taken.
std::string read_component_ref(const nlohmann::json& v, FieldContext& ctx, const void* class_info,
                               Component*& out);
nlohmann::json write_component_ref(const Component* c, FieldContext& ctx);

template <class T>
struct FieldCodec<Weak<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::string read(const nlohmann::json& v, Weak<T>& out, FieldContext& ctx) {
        Component* found = nullptr;
        std::string err = read_component_ref(v, ctx, &T::static_class(), found);
        if (!err.empty()) return err;
        out = weak(static_cast<T*>(found));
        return {};
    }
    static nlohmann::json write(const Weak<T>& v, FieldContext& ctx) { return write_component_ref(v.get(), ctx); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string read(const nlohmann::json& v, std::vector<T>& out, FieldContext& ctx) {
        if (!v.is_array()) return json_type_error("a list", v);
        std::vector<T> items(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            std::string err = FieldCodec<T>::read(v[i], items[i], ctx);
            if (!err.empty()) return item_error(i, err);
        }
        out = std::move(items);
        return {};
    }
    static nlohmann::json write(const std::vector<T>& v, FieldContext& ctx) {
        nlohmann::json arr = nlohmann::json::array();
        for (const T& item : v) arr.push_back(FieldCodec<T>::write(item, ctx));
        return arr;
    }
};

}  // namespace engine
