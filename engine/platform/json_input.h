#pragma once
// Parsing JSON that comes from outside the engine: settings and the user's copy, scene files,
// templates, the build list, console lines. Everything goes through parse_json.
// nlohmann::json parses any depth, but walking a deep tree recursively (our loaders, dump())
// can overflow the stack, so the depth is measured on the raw text first, without recursion.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t kMaxJsonDepth = 64;

// Deepest nesting of arrays and objects in `text`; strings are skipped, brackets inside them
// do not count. Stops counting once `limit` is passed and returns limit + 1.
std::size_t json_depth(std::string_view text, std::size_t limit = kMaxJsonDepth);

struct ParsedJson {
    nlohmann::json value;
    std::string error;  // empty on success
};

// Whole file as text; nullopt when it cannot be read.
std::optional<std::string> read_text_file(const std::string& path);

// Refuses text nested deeper than `max_depth`, then parses it. Never throws.
ParsedJson parse_json(std::string_view text, std::size_t max_depth = kMaxJsonDepth);

}  // namespace engine
