/*
 * Switches between the scenes of a build list while one extra scene outlives every switch.
 * Requests by name are turned into an index, and a valid index goes into a single pending slot
 * that apply_pending() empties between frames; load_now() skips the slot when no frame is running.
 * Both ways meet in switch_to(), which replaces the current scene only after the next one has been
 * built without an error. Lookups ask the current scene first and fall back to the persistent one,
 * which exists from construction on.
 */
#include "engine/core/scene_manager.h"

#include "engine/platform/log.h"
#include "engine/platform/notice.h"

namespace engine {

namespace {
// The scene that holds what outlives scene loads; it is in no build list.
constexpr int kPersistentSceneIndex = -1;
constexpr const char* kPersistentSceneName = "Persistent";
}  // namespace

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>(kPersistentSceneName, kPersistentSceneIndex)) {}

SceneManager::~SceneManager() { unload_all(); }

void SceneManager::unload_all() {
    // Dropped before the scenes end; the AsyncLoad of a dropped request never reports done.
    pending_.reset();
    // End each scene while this manager is whole: scripts freed here may still ask it things.
    if (current_) current_->unload();
    // Unloaded but not reset, so persistent() and the lookups still have a scene to refer to
    // afterwards.
    persistent_->unload();
    current_.reset();
}

void SceneManager::set_build_list(std::vector<BuildListEntry> list) { build_list_ = std::move(list); }

int SceneManager::index_of(std::string_view name) const {
    // With duplicate names the first entry wins; the later ones can be loaded only by index.
    for (size_t i = 0; i < build_list_.size(); ++i)
        if (build_list_[i].name == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::load(int index) { load_async(index); }

void SceneManager::load(std::string_view name) { load_async(name); }

std::shared_ptr<AsyncLoad> SceneManager::load_async(int index) {
    auto state = std::make_shared<AsyncLoad>();
    if (index < 0 || index >= static_cast<int>(build_list_.size())) {
        log::error("Scene with build index " + std::to_string(index) + " is not in the build list");
        return state;
    }
    // There is one slot, so the last request of a frame wins. The state handed out for a replaced
    // request stays at progress 0 and not done.
    pending_ = Pending{index, state};
    return state;
}

std::shared_ptr<AsyncLoad> SceneManager::load_async(std::string_view name) {
    const int index = index_of(name);
    if (index < 0) {
        log::error("Scene '" + std::string(name) + "' is not in the build list");
        return std::make_shared<AsyncLoad>();
    }
    return load_async(index);
}

std::string SceneManager::load_now(int index) {
    if (index < 0 || index >= static_cast<int>(build_list_.size())) {
        const std::string reason = "Scene with build index " + std::to_string(index) + " is not in the build list";
        log::error(reason);
        return reason;
    }
    if (in_frame_) {
        log::warning("Scene " + build_list_[index].name + " asked to load at once during a frame; it loads after the frame");
        load(index);
        return {};
    }
    // An older request would otherwise replace this scene at the next apply_pending().
    pending_.reset();
    return switch_to(index);
}

void SceneManager::apply_pending() {
    if (!pending_) return;
    Pending p = *pending_;
    // Emptied before the switch, because a builder or a script ending with the old scene may ask
    // for another load; that request then stays pending for the next call.
    pending_.reset();
    p.async->progress = 0.9f;
    if (const std::string err = switch_to(p.index); !err.empty()) {
        log::error("Scene '" + build_list_[p.index].name + "' cannot be loaded; " +
                   (current_ ? "'" + current_->name() + "' stays" : std::string("no scene runs")) + ": " + err);
        notice::post("The scene " + build_list_[p.index].name + " cannot be loaded: " + err);
    }
    p.async->progress = 1.f;
    // Set after a failed switch too: done says the attempt is over, and loads() tells whether a
    // scene was really switched.
    p.async->done = true;
}

std::string SceneManager::switch_to(int index) {
    const BuildListEntry& entry = build_list_[index];
    // The next scene is built whole before the current one ends: a file refused halfway leaves
    // the player where they were.
    auto next = std::make_unique<Scene>(entry.name, index);
    std::string err;
    // An entry without a builder gives an empty scene and counts as loaded.
    if (entry.build) {
        try {
            err = entry.build(*next);
        } catch (const std::exception& e) {
            err = e.what();
            // An empty text means success here, so an exception with an empty what() needs some
            // words to count as a failure.
            if (err.empty()) err = "an error without a reason";
        }
    }
    if (!err.empty()) return err;
    // The old scene's objects, calls and routines end here, while current() still names it.
    if (current_) current_->unload();
    current_ = std::move(next);
    ++loads_;
    return {};
}

void SceneManager::keep_across_loads(GameObject& obj) {
    if (obj.parent()) obj.set_parent(nullptr, true);  // only roots are kept, as a whole
    Scene& from = obj.scene();
    if (&from == persistent_.get() || obj.destroyed()) return;
    // Ownership passes from one scene to the other; when release_root() hands back null, nothing
    // is adopted.
    if (auto owned = from.release_root(&obj)) persistent_->adopt_root(std::move(owned));
}

GameObject* SceneManager::find_with_tag(std::string_view tag) const {
    if (current_)
        if (GameObject* o = current_->find_with_tag(tag)) return o;
    return persistent_->find_with_tag(tag);
}

GameObject* SceneManager::find(std::string_view name) const {
    if (current_)
        if (GameObject* o = current_->find(name)) return o;
    return persistent_->find(name);
}

GameObject* SceneManager::find_path(std::string_view path) const {
    if (current_)
        if (GameObject* o = current_->find_path(path)) return o;
    return persistent_->find_path(path);
}

std::vector<Scene*> SceneManager::scenes() const {
    std::vector<Scene*> out{persistent_.get()};
    if (current_) out.push_back(current_.get());
    return out;
}

}  // namespace engine
