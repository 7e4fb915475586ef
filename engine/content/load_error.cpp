/*
 * Formats load errors as text and builds the JSON pointers they carry.
 */
#include "engine/content/load_error.h"

namespace engine::content {

std::string LoadError::message() const {
    std::string out = file + ": " + (path.empty() ? std::string("/") : path) + ": " + reason;
    if (!via.empty()) out += " (" + via + ")";
    return out;
}

std::string pointer_key(const std::string& base, std::string_view key) {
    std::string out = base + "/";
    // Going through the key once keeps the '~' of a fresh escape from being escaped again: "a/b~c"
    // becomes "a~1b~0c".
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string pointer_index(const std::string& base, std::size_t index) { return base + "/" + std::to_string(index); }

}  // namespace engine::content
