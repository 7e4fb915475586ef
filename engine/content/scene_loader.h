#pragma once
// Scene files: read a JSON scene (and the templates it copies), check it strictly, and build
// it into a Scene. The format is described in docs/scene-format.md.
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/json_input.h"  // read_text_file
#include "engine/content/load_error.h"

namespace engine {
class Scene;
}

namespace engine::content {

class SceneLoader {
public:
    // `assets_dir` holds scenes/ and templates/.
    explicit SceneLoader(std::string assets_dir);

    // Builds `file` (relative to the assets folder, "scenes/gameplay.json") into `scene`. A
    // refused file leaves nothing behind in the scene.
    std::optional<LoadError> load_file(Scene& scene, const std::string& file) const;
    // The same for text already in memory; `file` names it in errors.
    std::optional<LoadError> load_text(Scene& scene, std::string_view text, const std::string& file) const;

    const std::string& assets_dir() const { return assets_dir_; }

private:
    std::string assets_dir_;
};

// A name that is safe as one path component in the assets folder: letters, digits, '_', '-', '.'
// (not leading), so no file name from a scene can leave its folder.
bool safe_file_name(std::string_view name);

}  // namespace engine::content
