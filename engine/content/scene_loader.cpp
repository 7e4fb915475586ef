/*
 * Takes a scene from text through parsed JSON and a checked SceneDesc to objects in the Scene,
 * stopping at the first stage that fails.
 */
#include "engine/content/scene_loader.h"

#include <cctype>

#include "engine/platform/json_input.h"
#include "engine/content/scene_assets.h"
#include "engine/content/scene_builder.h"
#include "engine/content/scene_reader.h"
#include "engine/core/scene.h"

namespace engine::content {

SceneLoader::SceneLoader(std::string assets_dir) : assets_dir_(std::move(assets_dir)) {}

std::optional<LoadError> SceneLoader::load_file(Scene& scene, const std::string& file) const {
    auto text = read_text_file(assets_dir_ + "/" + file);
    if (!text) return LoadError{file, "", "cannot be read", ""};
    return load_text(scene, *text, file);
}

std::optional<LoadError> SceneLoader::load_text(Scene& scene, std::string_view text, const std::string& file) const {
    // `doc` has to outlive build_scene, because the FieldDescs in `desc` point at values inside
    // it.
    ParsedJson doc = parse_json(text);
    if (!doc.error.empty()) return LoadError{file, "", doc.error, ""};
    SceneDesc desc;
    const SceneAssets* existing = scene.find_extension<SceneAssets>();
    // The reader adds this file's assets to `desc.assets`, next to the names the scene already
    // had.
    if (existing) desc.assets = existing->assets;
    if (auto e = SceneReader(desc, assets_dir_).read(doc.value, file, scene.name())) return e;
    return build_scene(scene, desc);
}

bool safe_file_name(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    // The cast is needed because isalnum is undefined for negative char values. "a/b" fails here
    // at the '/'; ".." has already failed on its leading dot.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

}  // namespace engine::content
