#pragma once
// What each key and pad button does: one table of actions, each with its keys (by their place
// on the keyboard) and its pad buttons. The defaults are declared once, below in bindings.cpp;
// the settings file may give an action other ones under "controls.<action>", as a list of key
// names and "pad:<button>" names. A list with a name the game does not know is reported and
// that action keeps its default.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/keys.h"

namespace engine {

enum class GamepadButton { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight };
inline constexpr size_t kGamepadButtons = 12;
// "a", "b", "start", "dpad_up", ...
std::string_view gamepad_button_name(GamepadButton button);
std::optional<GamepadButton> gamepad_button_from_name(std::string_view name);

enum class Action {
    Forward, Reverse, Left, Right, Handbrake, Jump,
    Back,  // the device's back key: pause while driving, back out of a panel
    MenuUp, MenuDown, MenuLeft, MenuRight, MenuNext, MenuPress,
};
inline constexpr size_t kActions = 13;
std::string_view action_name(Action action);  // "forward", "menu_press", ...

struct Binding {
    std::vector<Key> keys;
    std::vector<GamepadButton> buttons;
};

class Bindings {
public:
    // The declared defaults.
    Bindings();
    // The defaults with the settings file's lists over them; a bad list is logged and skipped.
    static Bindings from_settings();

    const Binding& of(Action action) const { return table_[static_cast<size_t>(action)]; }
    // Reads "up", "w", "pad:a" into a binding; the reason in `error` when a name is not known.
    static bool parse(const std::vector<std::string>& names, Binding& out, std::string& error);
    // "Up / W / pad A": how the controls card shows a binding.
    static std::string describe(const Binding& binding);

private:
    std::array<Binding, kActions> table_;
};

}  // namespace engine
