#pragma once
// Reads UTF-8 text one code point at a time, as the UI font draws it.
#include <cstddef>
#include <string_view>

namespace app {

inline constexpr char32_t kReplacement = 0xFFFD;

// The code point at `at`, moving `at` past it. A malformed, overlong or cut-off sequence, a
// surrogate or anything past U+10FFFF reads as one kReplacement and moves past one byte, so a
// stray byte never swallows the letters after it.
char32_t next_code_point(std::string_view text, std::size_t& at);

}  // namespace app
