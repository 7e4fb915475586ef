#include "engine/core/field_codec.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {

std::string json_type_error(const char* wanted, const nlohmann::json& got) {
    return std::string("expected ") + wanted + ", got " + got.type_name();
}

std::string item_error(size_t index, const std::string& error) {
    // Appended piece by piece: "[" + std::string&& trips a false -Wrestrict in GCC 12 at -O3.
    std::string text = "[";
    text += std::to_string(index);
    text += "]: ";
    text += error;
    return text;
}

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
    if (!std::isfinite(d) || d != std::floor(d) || d < lo || d > hi) return false;
    out = static_cast<long long>(d);
    return true;
}

std::string json_finite_number(const nlohmann::json& v, double max, double& out) {
    if (!v.is_number()) return json_type_error("a number", v);
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > max) {
        std::ostringstream text;
        text << "expected a finite number within +-" << max << ", got " << d;
        return text.str();
    }
    out = d;
    return {};
}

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
    std::copy(read.begin(), read.end(), out);
    return {};
}

std::string FieldCodec<Quat>::read(const nlohmann::json& v, Quat& out, FieldContext& ctx) {
    Vec3 degrees;
    std::string err = FieldCodec<Vec3>::read(v, degrees, ctx);
    if (err.empty()) out = euler(degrees);
    return err;
}

nlohmann::json FieldCodec<Quat>::write(const Quat& q, FieldContext& ctx) {
    return FieldCodec<Vec3>::write(euler_angles(q), ctx);
}

std::string FieldCodec<Weak<GameObject>>::read(const nlohmann::json& v, Weak<GameObject>& out, FieldContext& ctx) {
    std::string err;
    GameObject* obj = ctx.resolve(v, err);
    if (!err.empty()) return err;
    out = weak(obj);
    return {};
}

nlohmann::json FieldCodec<Weak<GameObject>>::write(const Weak<GameObject>& v, FieldContext& ctx) {
    return ctx.reference(v.get());
}

std::string FieldCodec<Weak<Transform>>::read(const nlohmann::json& v, Weak<Transform>& out, FieldContext& ctx) {
    std::string err;
    GameObject* obj = ctx.resolve(v, err);
    if (!err.empty()) return err;
    out = obj ? weak(obj->transform()) : Weak<Transform>();
    return {};
}

nlohmann::json FieldCodec<Weak<Transform>>::write(const Weak<Transform>& v, FieldContext& ctx) {
    return ctx.reference(v ? &v->game_object() : nullptr);
}

std::string read_component_ref(const nlohmann::json& v, FieldContext& ctx, const void* class_info, Component*& out) {
    const auto& type = *static_cast<const ClassInfo*>(class_info);
    std::string err;
    GameObject* obj = ctx.resolve(v, err);
    if (!err.empty()) return err;
    out = nullptr;
    if (!obj) return {};
    out = obj->get_component(type);
    if (!out) return "object '" + obj->name + "' has no " + type.name;
    return {};
}

nlohmann::json write_component_ref(const Component* c, FieldContext& ctx) {
    return ctx.reference(c ? &c->game_object() : nullptr);
}

}  // namespace engine
