/*
 * Keeps the default keys and pad buttons of the game's actions and lets the settings file replace
 * them action by action. One declaration table feeds the constructor's defaults, the names of the
 * actions and the "controls." settings. from_settings() starts from those defaults and runs each
 * stored list through parse(), which either replaces a whole binding or leaves it alone.
 * describe() turns a binding back into text for people.
 */
#include "engine/input/bindings.h"

#include <algorithm>
#include <memory>

#include "engine/platform/log.h"
#include "engine/platform/settings.h"

namespace engine {

namespace {
using K = Key;
using P = GamepadButton;

struct Declaration {
    Action action;
    std::string_view name;
    Binding binding;
    std::string_view meaning;
};

// The one place the default controls are written.
const std::array<Declaration, kActions>& declarations() {
    // Rows must stand in the order of the Action values: action_name() picks a row by the action's
    // number, and from_settings() uses one index for both the setting and the binding. A row out
    // of place would give its action another one's name and setting. In each binding the keys come
    // first, then the pad buttons.
    static const std::array<Declaration, kActions> table{{
        {Action::Forward, "forward", {{K::Up, K::W}, {}}, "drive forward, walk forward"},
        {Action::Reverse, "reverse", {{K::Down, K::S}, {}}, "brake and reverse, walk back"},
        {Action::Left, "left", {{K::Left, K::A}, {}}, "steer or turn left"},
        {Action::Right, "right", {{K::Right, K::D}, {}}, "steer or turn right"},
        {Action::Handbrake, "handbrake", {{K::Space}, {P::A}}, "the handbrake"},
        {Action::Jump, "jump", {{K::J}, {P::A}}, "the dog's jump"},
        {Action::Back, "back", {{K::Escape}, {P::B, P::Start}}, "pause, or back out of a panel"},
        {Action::MenuUp, "menu_up", {{K::Up, K::W}, {P::DpadUp}}, "move the menu focus up"},
        {Action::MenuDown, "menu_down", {{K::Down, K::S}, {P::DpadDown}}, "move the menu focus down"},
        {Action::MenuLeft, "menu_left", {{K::Left, K::A}, {P::DpadLeft}}, "move the menu focus left"},
        {Action::MenuRight, "menu_right", {{K::Right, K::D}, {P::DpadRight}}, "move the menu focus right"},
        {Action::MenuNext, "menu_next", {{K::Tab}, {}}, "the next control of a panel (with Shift: the one before)"},
        {Action::MenuPress, "menu_press", {{K::Return, K::KeypadEnter, K::Space}, {P::A}}, "press the focused control"},
    }};
    return table;
}

// The settings file's lists, one per action, declared with the actions.
const std::vector<std::unique_ptr<settings::Setting<settings::TextList>>>& setting_lists() {
    // Built once, on the first call, in the order of declarations(), so lists[i] belongs to row i.
    // The row "menu_up" becomes the setting "controls.menu_up".
    static const auto lists = [] {
        std::vector<std::unique_ptr<settings::Setting<settings::TextList>>> out;
        for (const Declaration& d : declarations())
            out.push_back(std::make_unique<settings::Setting<settings::TextList>>(
                "controls." + std::string(d.name), settings::TextList{}, "keys and pad buttons of: " + std::string(d.meaning)));
        return out;
    }();
    return lists;
}
// Declared before any settings file is read.
const bool declared = (setting_lists(), true);

constexpr std::pair<GamepadButton, std::string_view> kButtonNames[] = {
    {P::A, "a"},
    {P::B, "b"},
    {P::X, "x"},
    {P::Y, "y"},
    {P::Back, "back"},
    {P::Start, "start"},
    {P::LeftShoulder, "left_shoulder"},
    {P::RightShoulder, "right_shoulder"},
    {P::DpadUp, "dpad_up"},
    {P::DpadDown, "dpad_down"},
    {P::DpadLeft, "dpad_left"},
    {P::DpadRight, "dpad_right"},
};
// Keeps pad names apart from key names: "pad:a" is looked up among the buttons, plain "a" among
// the keys.
constexpr std::string_view kPadPrefix = "pad:";

std::string shown(std::string_view name) {
    std::string out(name);
    std::replace(out.begin(), out.end(), '_', ' ');
    // toupper() is undefined for negative values other than EOF, which a plain char can hold,
    // hence the cast. "left_shoulder" comes out as "Left shoulder".
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}
}  // namespace

std::string_view gamepad_button_name(GamepadButton button) {
    for (auto& [b, n] : kButtonNames)
        if (b == button) return n;
    return "?";
}

std::optional<GamepadButton> gamepad_button_from_name(std::string_view name) {
    // The match is exact, so "A" does not find the button listed as "a".
    for (auto& [b, n] : kButtonNames)
        if (n == name) return b;
    return std::nullopt;
}

std::string_view action_name(Action action) { return declarations()[static_cast<size_t>(action)].name; }

Bindings::Bindings() {
    (void)declared;
    for (const Declaration& d : declarations()) table_[static_cast<size_t>(d.action)] = d.binding;
}

// All or nothing: names collect in a local binding, and `out` is written only once every name is
// known. An empty list succeeds and leaves the action with no keys or buttons; repeated names are
// kept as they come.
bool Bindings::parse(const std::vector<std::string>& names, Binding& out, std::string& error) {
    Binding b;
    for (const std::string& name : names) {
        // A name with the prefix is never tried as a key: "pad:" with an unknown button goes
        // straight to the error below.
        if (std::string_view(name).starts_with(kPadPrefix)) {
            if (auto button = gamepad_button_from_name(std::string_view(name).substr(kPadPrefix.size()))) {
                b.buttons.push_back(*button);
                continue;
            }
        } else if (auto key = key_from_name(name)) {
            b.keys.push_back(*key);
            continue;
        }
        error = "'" + name + "' is neither a key nor a pad button (\"pad:a\")";
        return false;
    }
    out = std::move(b);
    return true;
}

Bindings Bindings::from_settings() {
    Bindings out;
    const auto& lists = setting_lists();
    for (size_t i = 0; i < kActions; ++i) {
        const auto& setting = *lists[i];
        const std::optional<settings::TextList> names = settings::stored<settings::TextList>(setting.path());
        // No stored list keeps the default, unlike a stored empty list, which parses and clears
        // the binding.
        if (!names) continue;
        std::string error;
        // A refused list leaves the table entry untouched, so describe() in the message shows the
        // default still in force.
        if (!Bindings::parse(*names, out.table_[i], error))
            log::error("Setting " + setting.path() + ": " + error + "; its default stays (" +
                       describe(out.table_[i]) + ")");
    }
    return out;
}

std::string Bindings::describe(const Binding& binding) {
    std::string out;
    auto add = [&](const std::string& part) { out += (out.empty() ? "" : " / ") + part; };
    for (Key k : binding.keys) add(shown(key_name(k)));
    // Buttons follow the keys: a binding with no keys and the buttons B and Start reads "pad B /
    // pad Start", and one with neither gives an empty text.
    for (GamepadButton b : binding.buttons) add("pad " + shown(gamepad_button_name(b)));
    return out;
}

}  // namespace engine
