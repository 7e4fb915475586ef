#pragma once
// Keys by their place on the keyboard, not by the letter the layout prints on them: W is the key
// left of E on every layout, so WASD drives on AZERTY too. The values are the USB HID usage codes,
// which SDL's scancodes also are, so the window hands them over as they come.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Key : uint16_t {
    A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num1 = 30, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, Num0,
    Return = 40, Escape = 41, Backspace = 42, Tab = 43, Space = 44,
    F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Right = 79, Left = 80, Down = 81, Up = 82,
    KeypadEnter = 88,
    LeftCtrl = 224, LeftShift = 225, LeftAlt = 226, RightCtrl = 228, RightShift = 229, RightAlt = 230,
};
// Escape is the device's back key.
inline constexpr Key kBackKey = Key::Escape;

// "space", "escape", "return", "tab", "up", "w", "f11", "left_shift", ...; "back" is Escape.
std::optional<Key> key_from_name(std::string_view name);
std::string_view key_name(Key key);
// The scancode of a known key, or nothing.
std::optional<Key> key_from_scancode(int scancode);

// What the layout prints on a key: one character (a code point), or 0 for none.
using Keycode = char32_t;
// One character of UTF-8 text to its code point; nothing unless it is exactly one.
std::optional<Keycode> keycode_from_text(std::string_view text);
std::string keycode_text(Keycode code);

}  // namespace engine
