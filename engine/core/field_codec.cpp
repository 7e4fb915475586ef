/*
 * Does the JSON work behind the codec templates, so the header needs only the declared JSON type.
 * Readers return an error text, empty on success, and a refused value leaves the field as it was.
 * List readers put the item's position in front of the inner error. References to objects,
 * transforms and components all go through FieldContext, which decides how a reference is spelled.
 */
#include "engine/core/field_codec.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {

std::string json_type_error(const char* wanted, const nlohmann::json& got) {
    return std::string("expected ") + wanted + ", got " + got.type_name();
}

// Positions nest: a text as the third number of the second vector in a list gives "[1]: [2]:
// expected a number, got string".
std::string item_error(size_t index, const std::string& error) {
    // Appended piece by piece: "[" + std::string&& trips a false -Wrestrict in GCC 12 at -O3.
    std::string text = "[";
    text += std::to_string(index);
    text += "]: ";
    text += error;
    return text;
}

void write_null(nlohmann::json& out) { out = nullptr; }
void write_bool(nlohmann::json& out, bool v) { out = v; }
void write_integer(nlohmann::json& out, long long v) { out = v; }
void write_unsigned(nlohmann::json& out, unsigned long long v) { out = v; }
void write_number(nlohmann::json& out, double v) { out = v; }
void write_string(nlohmann::json& out, const std::string& v) { out = v; }

void write_floats(nlohmann::json& out, const float* v, size_t count) {
    out = nlohmann::json::array();
    for (size_t i = 0; i < count; ++i) out.push_back(v[i]);
}

std::string FieldCodec<bool>::read(const nlohmann::json& v, bool& out, FieldContext&) {
    if (!v.is_boolean()) return json_type_error("a boolean", v);
    out = v.get<bool>();
    return {};
}

std::string FieldCodec<std::string>::read(const nlohmann::json& v, std::string& out, FieldContext&) {
    if (!v.is_string()) return json_type_error("a string", v);
    out = v.get<std::string>();
    return {};
}

std::string json_list_size(const nlohmann::json& v, size_t& count) {
    if (!v.is_array()) return json_type_error("a list", v);
    count = v.size();
    return {};
}

// The index is not checked here, so it must stay below the count from json_list_size().
const nlohmann::json& json_item(const nlohmann::json& list, size_t index) { return list[index]; }
// Makes a list with no items come out as [] rather than null.
void write_empty_list(nlohmann::json& out) { out = nlohmann::json::array(); }
// The reference lasts only until the next append, which may move the items; fill each one before
// adding another.
nlohmann::json& append_item(nlohmann::json& list) { return list.emplace_back(); }

// Leaves `out` untouched when it returns false.
bool json_whole_number(const nlohmann::json& v, double lo, double hi, long long& out) {
    // Limits of 64-bit types do not fit a double exactly; fields are at most 32 bits wide.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (static_cast<double>(u) > hi) return false;
        out = static_cast<long long>(u);
        return true;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (static_cast<double>(i) < lo || static_cast<double>(i) > hi) return false;
        out = i;
        return true;
    }
    if (!v.is_number_float()) return false;
    const double d = v.get<double>();
    // The range is checked before the cast, since converting a double that long long cannot hold
    // is undefined. 2.5 fails because its floor is 2.
    if (!std::isfinite(d) || d != std::floor(d) || d < lo || d > hi) return false;
    out = static_cast<long long>(d);
    return true;
}

std::string read_integer(const nlohmann::json& v, long long lo, long long hi, long long& out) {
    // Separates a wrong type from a wrong value: a text gives "expected an integer, got string",
    // while 300 for an 8-bit unsigned field gives "expected an integer from 0 to 255, got 300".
    if (!v.is_number()) return json_type_error("an integer", v);
    if (!json_whole_number(v, static_cast<double>(lo), static_cast<double>(hi), out))
        return "expected an integer from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " + v.dump();
    return {};
}

std::string json_finite_number(const nlohmann::json& v, double max, double& out) {
    if (!v.is_number()) return json_type_error("a number", v);
    const double d = v.get<double>();
    // NaN compares false with everything, so the limit alone would let it through. Callers narrow
    // the result to the field's type, which is why the limit is applied here first.
    if (!std::isfinite(d) || std::fabs(d) > max) {
        std::ostringstream text;
        text << "expected a finite number within +-" << max << ", got " << d;
        return text.str();
    }
    out = d;
    return {};
}

// `out` must have room for max_count floats in a row; the vector and colour codecs pass the
// address of their first member.
std::string read_floats(const nlohmann::json& v, float* out, size_t min_count, size_t max_count) {
    if (!v.is_array() || v.size() < min_count || v.size() > max_count) {
        const std::string n = min_count == max_count ? std::to_string(min_count)
                                                     : std::to_string(min_count) + " to " + std::to_string(max_count);
        return "expected a list of " + n + " numbers";
    }
    // All are read before any is written: a list refused half-way changes nothing.
    std::vector<float> read(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        double d = 0;
        std::string err = json_finite_number(v[i], std::numeric_limits<float>::max(), d);
        if (!err.empty()) return item_error(i, err);
        read[i] = static_cast<float>(d);
    }
    // Copies only as many numbers as were given: for a colour of three, the fourth float keeps the
    // alpha of 1 set by the caller.
    std::copy(read.begin(), read.end(), out);
    return {};
}

// Reads three angles in degrees and converts them, so a wrong count or a non-finite angle is
// refused by the Vec3 codec.
std::string FieldCodec<Quat>::read(const nlohmann::json& v, Quat& out, FieldContext& ctx) {
    Vec3 degrees;
    std::string err = FieldCodec<Vec3>::read(v, degrees, ctx);
    if (err.empty()) out = euler(degrees);
    return err;
}

void FieldCodec<Quat>::write(const Quat& q, nlohmann::json& out, FieldContext& ctx) {
    // Several sets of angles describe the same rotation, so those written may differ from those
    // once read.
    FieldCodec<Vec3>::write(euler_angles(q), out, ctx);
}

std::string FieldCodec<Weak<GameObject>>::read(const nlohmann::json& v, Weak<GameObject>& out, FieldContext& ctx) {
    std::string err;
    GameObject* obj = ctx.resolve(v, err);
    // The error text decides, not the pointer: a JSON null also resolves to no object, but is
    // valid and clears the field.
    if (!err.empty()) return err;
    out = weak(obj);
    return {};
}

void FieldCodec<Weak<GameObject>>::write(const Weak<GameObject>& v, nlohmann::json& out, FieldContext& ctx) {
    out = ctx.reference(v.get());
}

std::string FieldCodec<Weak<Transform>>::read(const nlohmann::json& v, Weak<Transform>& out, FieldContext& ctx) {
    std::string err;
    GameObject* obj = ctx.resolve(v, err);
    if (!err.empty()) return err;
    // A null object has no transform to ask for, so the handle is emptied instead.
    out = obj ? weak(obj->transform()) : Weak<Transform>();
    return {};
}

void FieldCodec<Weak<Transform>>::write(const Weak<Transform>& v, nlohmann::json& out, FieldContext& ctx) {
    out = ctx.reference(v ? &v->game_object() : nullptr);
}

// `class_info` must point to the ClassInfo of the field's component type. It is passed untyped
// because the header does not declare ClassInfo, and the caller casts the result to that same
// type.
std::string read_component_ref(const nlohmann::json& v, FieldContext& ctx, const void* class_info, Component*& out) {
    const auto& type = *static_cast<const ClassInfo*>(class_info);
    std::string err;
    GameObject* obj = ctx.resolve(v, err);
    if (!err.empty()) return err;
    out = nullptr;
    // A null reference succeeds with no component, unlike an object that lacks one of this type,
    // which is an error.
    if (!obj) return {};
    out = obj->get_component(type);
    if (!out) return "object '" + obj->name + "' has no " + type.name;
    return {};
}

// Only the object is written; the component type is supplied by the field when the value is read
// back.
void write_component_ref(const Component* c, nlohmann::json& out, FieldContext& ctx) {
    out = ctx.reference(c ? &c->game_object() : nullptr);
}

}  // namespace engine
