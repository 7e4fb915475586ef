#pragma once
// The build list of scenes, the current scene, the objects kept across loads, and scene loads.
// A load asked for during a frame happens at the end of that frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace engine {

// Fills a new, empty scene. Returns an error text (and the scene is dropped) or "".
using SceneBuilder = std::function<std::string(Scene&)>;

struct BuildListEntry {
    std::string name;
    SceneBuilder build;
};

// State of a background load.
struct AsyncLoad {
    float progress = 0;
    bool done = false;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    void set_build_list(std::vector<BuildListEntry> list);
    const std::vector<BuildListEntry>& build_list() const { return build_list_; }
    int index_of(std::string_view name) const;  // -1 when not listed

    // Asks for a load; it is applied after the current frame. Unknown scenes are logged.
    void load(int index);
    void load(std::string_view name);
    std::shared_ptr<AsyncLoad> load_async(int index);
    std::shared_ptr<AsyncLoad> load_async(std::string_view name);
    bool load_pending() const { return pending_.has_value(); }

    // Loads at once, outside a frame: start-up and tests. Asked for during a frame, it waits
    // for the end of the frame like load(), since the frame is still walking the old scene.
    // Returns why the scene cannot be loaded ("" when it was, or waits for the frame's end);
    // the scene before it then stays.
    std::string load_now(int index);

    Scene* current() const { return current_.get(); }
    // How many scenes have been loaded so far: a change tells a watcher (the window's resolution
    // scale) that a new scene runs.
    unsigned long loads() const { return loads_; }
    int current_index() const { return current_ ? current_->build_index() : -1; }
    Scene& persistent() { return *persistent_; }

    // Moves a root object into the scene that is never unloaded, "Persistent".
    void keep_across_loads(GameObject& obj);

    // The current scene's objects first, then those kept across loads.
    GameObject* find_with_tag(std::string_view tag) const;
    GameObject* find(std::string_view name) const;
    GameObject* find_path(std::string_view path) const;

    // Every live scene, the kept objects' scene first.
    std::vector<Scene*> scenes() const;

    // The frame loop's safe point. A scene that cannot be loaded leaves the current one in
    // place, with the reason in the log and a notice for the player.
    void apply_pending();
    // Ends the current scene and the kept objects (engine shutdown); the manager stays usable.
    void unload_all();

private:
    friend class Engine;
    bool in_frame_ = false;  // set by the frame loop

    struct Pending {
        int index;
        std::shared_ptr<AsyncLoad> async;
    };
    std::string switch_to(int index);

    std::vector<BuildListEntry> build_list_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> current_;
    std::optional<Pending> pending_;
    unsigned long loads_ = 0;
};

}  // namespace engine
