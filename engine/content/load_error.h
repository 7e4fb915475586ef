#pragma once
// Why a scene, template or build list file was refused: the file, where in it, and what.
#include <string>

namespace engine::content {

struct LoadError {
    std::string file;    // as named in the assets folder: "scenes/gameplay.json"
    std::string path;    // JSON pointer into that file ("/objects/3/components/0"); "" for the whole file
    std::string reason;
    std::string via;     // for a template: where the scene copies it
    std::string message() const;
};

// Appends one step to a JSON pointer, escaping '~' and '/' in keys.
std::string pointer_key(const std::string& base, std::string_view key);
std::string pointer_index(const std::string& base, std::size_t index);

}  // namespace engine::content
