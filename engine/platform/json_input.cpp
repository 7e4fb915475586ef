/*
 * Reads text files and turns JSON text into a value or an error message. parse_json runs
 * json_depth over the raw text first and hands it to nlohmann::json only when the nesting is
 * within the limit.
 */
#include "engine/platform/json_input.h"

#include <fstream>
#include <sstream>

namespace engine {

std::size_t json_depth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool in_string = false;
    bool escaped = false;
    for (char c : text) {
        if (in_string) {
            // The character after a backslash is passed over, so \" does not end the string while
            // the last quote of "\\" does.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
            continue;
        }
        switch (c) {
            case '"': in_string = true; break;
            case '[':
            case '{':
                if (++depth > deepest) deepest = depth;
                // Equal to the limit is still accepted: with 64, the 65th open bracket ends the
                // scan.
                if (deepest > limit) return limit + 1;
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;  // unbalanced text is the parser's to report
                break;
            default: break;
        }
    }
    return deepest;
}

std::optional<std::string> read_text_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    // An empty file is not an error: it sets the fail bit on out, not the bad bit on in, and gives
    // an empty string.
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

ParsedJson parse_json(std::string_view text, std::size_t max_depth) {
    ParsedJson out;
    if (json_depth(text, max_depth) > max_depth) {
        out.error = "nested deeper than " + std::to_string(max_depth) + " levels";
        return out;
    }
    try {
        out.value = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        out.value = nullptr;
        out.error = std::string("not valid JSON: ") + e.what();
    }
    return out;
}

}  // namespace engine
