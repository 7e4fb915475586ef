/*
 * Turns input events into JSON objects and back. Encoding visits the event's variant and writes an
 * object whose first key tells the kind of event; decoding looks for that key, then checks the
 * fields that belong to it. Both directions share the phase table and the engine's name functions,
 * so a key or spelling changed on one side must change on the other. A wrong type, range or name
 * yields no event, which decode_event turns into a message.
 */
#include "app/record/input_codec.h"

#include <array>
#include <string_view>
#include <utility>

namespace app::record {

using nlohmann::json;
using engine::Input;

namespace {
template <class T, size_t N>
using Names = std::array<std::pair<T, std::string_view>, N>;

// These words go into the record file, so renaming one makes records written earlier fail to
// decode.
constexpr Names<engine::PointerPhase, 5> kPhases{{{engine::PointerPhase::Began, "began"},
                                                  {engine::PointerPhase::Moved, "moved"},
                                                  {engine::PointerPhase::Stationary, "stationary"},
                                                  {engine::PointerPhase::Ended, "ended"},
                                                  {engine::PointerPhase::Cancelled, "cancelled"}}};

template <class T, size_t N>
std::string_view name_of(const Names<T, N>& names, T value) {
    for (auto& [v, n] : names)
        if (v == value) return n;
    // A phase not in the table is written as "?", which value_of does not find either, so such an
    // event would not decode.
    return "?";
}

template <class T, size_t N>
std::optional<T> value_of(const Names<T, N>& names, const json& text) {
    // Tested first because get<std::string> throws on a JSON value that is not a string.
    if (!text.is_string()) return std::nullopt;
    for (auto& [v, n] : names)
        if (n == text.get<std::string>()) return v;
    return std::nullopt;
}

// A finite number that fits a float, or nothing.
std::optional<float> number(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    // The negated range refuses NaN too. The bounds lie just inside the largest float, about
    // 3.4028e38, so the cast cannot overflow: 1e39 gives nothing.
    if (!(v >= -3.4e38 && v <= 3.4e38)) return std::nullopt;
    return static_cast<float>(v);
}

std::optional<bool> flag(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

using Out = nlohmann::ordered_json;

Out vec(const engine::Vec3& v) { return {v.x, v.y, v.z}; }

struct Encoder {
    Out operator()(const Input::KeyEvent& e) const {
        Out out{{"key", engine::key_name(e.key)}, {"down", e.down}};
        // Left out when zero; decode starts from zero, so a missing keycode comes back as the same
        // value.
        if (e.keycode) out["keycode"] = engine::keycode_text(e.keycode);
        return out;
    }
    Out operator()(const engine::PointerInput& e) const {
        return {{"pointer", e.id}, {"x", e.position.x}, {"y", e.position.y}, {"phase", name_of(kPhases, e.phase)}};
    }
    Out operator()(const Input::PadConnect& e) const { return {{"gamepad", e.connected}}; }
    Out operator()(const Input::PadAxis& e) const { return {{"axis", engine::gamepad_axis_name(e.axis)}, {"value", e.value}}; }
    Out operator()(const Input::PadButton& e) const {
        return {{"button", engine::gamepad_button_name(e.button)}, {"pressed", e.pressed}};
    }
    Out operator()(const Input::Window& e) const { return {{"window", Input::window_change_name(e.change)}}; }
    // No gravity is written as null, otherwise as a list of three numbers.
    Out operator()(const Input::Tilt& e) const { return {{"tilt", e.gravity ? vec(*e.gravity) : Out()}}; }
};

// The first identifying key found decides the kind, and a bad field there does not fall through to
// another kind: with "key" present and "down" set to 1 instead of true, the result is empty.
std::optional<Input::Event> decode(const json& o) {
    if (o.contains("key")) {
        const auto key = o["key"].is_string() ? engine::key_from_name(o["key"].get<std::string>()) : std::nullopt;
        const auto down = flag(o, "down");
        // An absent keycode means zero, but one that is present and unreadable empties this and
        // refuses the whole event.
        std::optional<engine::Keycode> keycode = engine::Keycode{0};
        if (o.contains("keycode"))
            keycode = o["keycode"].is_string() ? engine::keycode_from_text(o["keycode"].get<std::string>()) : std::nullopt;
        if (key && down && keycode) return Input::KeyEvent{*key, *down, *keycode};
    } else if (o.contains("pointer")) {
        const auto x = number(o, "x"), y = number(o, "y");
        const auto phase = value_of(kPhases, o.value("phase", json()));
        // The id is range-checked as a long long before it is narrowed: 3000000000 is refused, not
        // wrapped.
        if (o["pointer"].is_number_integer() && std::in_range<int>(o["pointer"].get<long long>()) && x && y && phase)
            return engine::PointerInput{o["pointer"].get<int>(), {*x, *y}, *phase};
    } else if (o.contains("gamepad")) {
        if (auto connected = flag(o, "gamepad")) return Input::PadConnect{*connected};
    } else if (o.contains("axis")) {
        const auto axis = o["axis"].is_string() ? engine::gamepad_axis_from_name(o["axis"].get<std::string>()) : std::nullopt;
        const auto value = number(o, "value");
        if (axis && value) return Input::PadAxis{*axis, *value};
    } else if (o.contains("button")) {
        const auto button =
            o["button"].is_string() ? engine::gamepad_button_from_name(o["button"].get<std::string>()) : std::nullopt;
        const auto pressed = flag(o, "pressed");
        if (button && pressed) return Input::PadButton{*button, *pressed};
    } else if (o.contains("window")) {
        if (o["window"].is_string())
            if (auto change = engine::window_change_from_name(o["window"].get<std::string>())) return Input::Window{*change};
    } else if (o.contains("tilt")) {
        const json& t = o["tilt"];
        if (t.is_null()) return Input::Tilt{std::nullopt};
        if (t.is_array() && t.size() == 3) {
            // The list is given names so that number() can apply its type and range checks to each
            // axis.
            const json axes = {{"x", t[0]}, {"y", t[1]}, {"z", t[2]}};
            const auto x = number(axes, "x"), y = number(axes, "y"), z = number(axes, "z");
            if (x && y && z) return Input::Tilt{engine::Vec3(*x, *y, *z)};
        }
    }
    return std::nullopt;
}
}  // namespace

Out encode_event(const Input::Event& event) { return std::visit(Encoder{}, event); }

std::optional<Input::Event> decode_event(const json& object, std::string& error) {
    std::optional<Input::Event> event = object.is_object() ? decode(object) : std::nullopt;
    // The replace handler keeps dump from throwing when the refused object holds invalid UTF-8.
    if (!event) error = "an input event this build does not know: " + object.dump(-1, ' ', false, json::error_handler_t::replace);
    return event;
}

}  // namespace app::record
