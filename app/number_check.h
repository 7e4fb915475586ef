#pragma once
// A numeric option's value is checked for being a number before its range, so "--frames abc"
// says what is wrong with it instead of what range "abc" is not in.
#include <CLI/CLI.hpp>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <version>

namespace app {

// The whole of `text` as a number of type T, as std::from_chars reads it.
template <class T>
bool reads_as(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
#if !defined(__cpp_lib_to_chars)
    // The browser build's standard library reads only whole numbers by from_chars: floating
    // point through strtod there, held to from_chars' form (no leading space or plus sign).
    if constexpr (std::is_floating_point_v<T>) {
        if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+') return false;
        char* stop = nullptr;
        errno = 0;
        value = static_cast<T>(std::strtod(text.c_str(), &stop));
        return stop == end && errno != ERANGE;
    } else
#endif
    {
        const auto [at, ec] = std::from_chars(text.data(), end, value);
        return ec == std::errc() && at == end;
    }
}

template <class T>
CLI::Validator number() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            T value{};
            if (reads_as(text, value)) return {};
            if constexpr (std::is_integral_v<T>) {
                double any{};
                if (reads_as(text, any))
                    return "'" + text + (any == static_cast<double>(static_cast<long long>(any)) ? "' is out of range" : "' is not a whole number");
            }
            return "'" + text + "' is not a number";
        },
        "");
}

}  // namespace app
