#pragma once
// A numeric option's value is checked for being a number before its range, so "--frames abc"
// says what is wrong with it instead of what range "abc" is not in.
#include <CLI/CLI.hpp>
#include <charconv>
#include <string>
#include <type_traits>

namespace app {

template <class T>
CLI::Validator number() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const char* end = text.data() + text.size();
            T value{};
            if (const auto [at, ec] = std::from_chars(text.data(), end, value); ec == std::errc() && at == end) return {};
            if constexpr (std::is_integral_v<T>) {
                double any{};
                if (const auto [at, ec] = std::from_chars(text.data(), end, any); ec == std::errc() && at == end)
                    return "'" + text + (any == static_cast<double>(static_cast<long long>(any)) ? "' is out of range" : "' is not a whole number");
            }
            return "'" + text + "' is not a number";
        },
        "");
}

}  // namespace app
