#pragma once
// The build list file (assets/scenes/build_list.json) fixes each scene's index and name:
//   [{"name": "Loading", "file": "loading.json"}, {"name": "newsp", "file": "newsp.json"}, ...]
#include <optional>
#include <string>
#include <vector>

#include "engine/content/load_error.h"

namespace engine {
class SceneManager;
}

namespace engine::content {

inline constexpr const char* kBuildListFile = "scenes/build_list.json";

struct BuildListItem {
    std::string name;
    std::string file;  // inside scenes/
};

std::optional<LoadError> read_build_list(const std::string& assets_dir, std::vector<BuildListItem>& out);

// Reads the list and gives the scene manager one builder per scene, which loads the scene's file
// each time the scene is entered. A scene file refused then is not entered (SceneManager).
std::optional<LoadError> install_build_list(SceneManager& scenes, const std::string& assets_dir);

}  // namespace engine::content
