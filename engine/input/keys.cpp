/*
 * Translates between Key values, names, scancodes and single UTF-8 characters. Keys with scattered
 * values are named in a table of pairs; letters, digits and function keys are plain lists whose
 * order must follow the consecutive Key values. key_from_scancode() relies on key_name() to tell
 * which numbers are known keys, so a key without a name is refused there too. The two keycode
 * functions stand apart and use none of the tables.
 */
#include "engine/input/keys.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {

namespace {
using Named = std::pair<Key, std::string_view>;
constexpr Named kSpecial[] = {
    {Key::Return, "return"},      {Key::Escape, "escape"},         {Key::Backspace, "backspace"},
    {Key::Tab, "tab"},            {Key::Space, "space"},           {Key::Right, "right"},
    {Key::Left, "left"},          {Key::Down, "down"},             {Key::Up, "up"},
    {Key::KeypadEnter, "keypad_enter"}, {Key::LeftCtrl, "left_ctrl"}, {Key::LeftShift, "left_shift"},
    {Key::LeftAlt, "left_alt"},   {Key::RightCtrl, "right_ctrl"},  {Key::RightShift, "right_shift"},
    {Key::RightAlt, "right_alt"},
};
constexpr std::string_view kLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                         "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
// Zero comes last because Num0 follows Num9: index 9 gives 30 + 9 = 39, which is Num0.
constexpr std::string_view kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
constexpr std::string_view kFunctions[] = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};

// The index in the list is added to the first key: "c" is at index 2, so 4 + 2 = 6, Key::C.
template <size_t N>
std::optional<Key> in_run(const std::string_view (&names)[N], Key first, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<Key>(static_cast<int>(first) + static_cast<int>(i));
    return std::nullopt;
}

template <size_t N>
std::optional<std::string_view> name_in_run(const std::string_view (&names)[N], Key first, Key key) {
    // Signed arithmetic makes a key below the run negative, so the range check rejects it.
    const int i = static_cast<int>(key) - static_cast<int>(first);
    if (i >= 0 && i < static_cast<int>(N)) return names[i];
    return std::nullopt;
}
}  // namespace

std::optional<Key> key_from_name(std::string_view name) {
    std::string lower(name);
    // Taking unsigned char matters: std::tolower is undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // An alias for reading only; key_name() gives "escape" for this key.
    if (lower == "back") return kBackKey;
    for (auto& [key, n] : kSpecial)
        if (n == lower) return key;
    if (auto k = in_run(kLetters, Key::A, lower)) return k;
    if (auto k = in_run(kDigits, Key::Num1, lower)) return k;
    return in_run(kFunctions, Key::F1, lower);
}

std::string_view key_name(Key key) {
    for (auto& [k, n] : kSpecial)
        if (k == key) return n;
    if (auto n = name_in_run(kLetters, Key::A, key)) return *n;
    if (auto n = name_in_run(kDigits, Key::Num1, key)) return *n;
    if (auto n = name_in_run(kFunctions, Key::F1, key)) return *n;
    return "?";
}

std::optional<Key> key_from_scancode(int scancode) {
    // Checked before the cast, since Key holds 16 bits: 0x10004 would otherwise wrap to 4 and pass
    // as Key::A.
    if (scancode < 0 || scancode > 0xffff) return std::nullopt;
    const Key key = static_cast<Key>(scancode);
    if (key_name(key) == "?") return std::nullopt;
    return key;
}

std::optional<Keycode> keycode_from_text(std::string_view s) {
    if (s.empty()) return std::nullopt;
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    // The high bits of the first byte give the length. A continuation byte in first place gives 0,
    // and any extra or absent byte fails the size test, so two characters are refused.
    size_t len = b(0) < 0x80 ? 1 : (b(0) >> 5) == 0x6 ? 2 : (b(0) >> 4) == 0xe ? 3 : (b(0) >> 3) == 0x1e ? 4 : 0;
    if (len == 0 || s.size() != len) return std::nullopt;
    Keycode c = len == 1 ? b(0) : len == 2 ? b(0) & 0x1f : len == 3 ? b(0) & 0x0f : b(0) & 0x07;
    for (size_t i = 1; i < len; ++i) {
        if ((b(i) >> 6) != 0x2) return std::nullopt;
        // Each further byte adds six bits: for C3 A9, 0xc3 leaves 3, and (3 << 6) | 0x29 is 0xe9.
        c = (c << 6) | (b(i) & 0x3f);
    }
    // Surrogates and values above 0x10ffff are not valid characters in UTF-8.
    if (c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return std::nullopt;
    return c;
}

// The reverse packing: 0x20ac becomes E2 82 AC. Code 0 gives a string holding one zero byte, not
// an empty string.
std::string keycode_text(Keycode c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
    return out;
}

}  // namespace engine
