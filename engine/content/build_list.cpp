/*
 * Turns the build list into scene builders in two stages. The first checks the JSON strictly and
 * gives back plain name and file pairs; the second wraps each pair in a function that loads that
 * scene when called. Only the list itself is read at install time, so an error inside a scene file
 * shows up when its builder runs.
 */
#include "engine/content/build_list.h"

#include <memory>
#include <set>

#include "engine/platform/json_input.h"
#include "engine/content/scene_loader.h"
#include "engine/core/scene_manager.h"

namespace engine::content {

// `out` is replaced only once every entry has passed, so after an error it still holds what it
// held before.
std::optional<LoadError> read_build_list(const std::string& assets_dir, std::vector<BuildListItem>& out) {
    const std::string file = kBuildListFile;
    auto text = read_text_file(assets_dir + "/" + file);
    if (!text) return LoadError{file, "", "cannot be read", ""};
    ParsedJson doc = parse_json(*text);
    if (!doc.error.empty()) return LoadError{file, "", doc.error, ""};
    if (!doc.value.is_array() || doc.value.empty()) return LoadError{file, "", "expected a list of scenes", ""};

    std::vector<BuildListItem> items;
    std::set<std::string> names;
    for (std::size_t i = 0; i < doc.value.size(); ++i) {
        const auto& entry = doc.value[i];
        const std::string path = pointer_index("", i);
        // The size test together with both contains() tests rules out extra keys. They have to
        // come first: operator[] on a const object needs the key to exist.
        if (!entry.is_object() || entry.size() != 2 || !entry.contains("name") || !entry.contains("file") ||
            !entry["name"].is_string() || !entry["file"].is_string())
            return LoadError{file, path, "expected {\"name\": text, \"file\": text}", ""};
        BuildListItem item{entry["name"].get<std::string>(), entry["file"].get<std::string>()};
        if (item.name.empty()) return LoadError{file, path + "/name", "a scene needs a name", ""};
        if (!names.insert(item.name).second)
            return LoadError{file, path + "/name", "scene '" + item.name + "' is listed twice", ""};
        if (!safe_file_name(item.file))
            return LoadError{file, path + "/file", "'" + item.file + "' is not a file name in scenes/", ""};
        items.push_back(std::move(item));
    }
    out = std::move(items);
    return std::nullopt;
}

std::optional<LoadError> install_build_list(SceneManager& scenes, const std::string& assets_dir) {
    std::vector<BuildListItem> items;
    if (auto e = read_build_list(assets_dir, items)) return e;
    auto loader = std::make_shared<SceneLoader>(assets_dir);
    std::vector<BuildListEntry> list;
    for (auto& item : items) {
        // Each builder shares the loader and owns its path, so it can run after this function has
        // returned. An empty string means success.
        list.push_back({item.name, [loader, file = "scenes/" + item.file](Scene& scene) -> std::string {
                            auto e = loader->load_file(scene, file);
                            return e ? e->message() : std::string();
                        }});
    }
    scenes.set_build_list(std::move(list));
    return std::nullopt;
}

}  // namespace engine::content
