#pragma once
// A loaded scene: its root objects, its scripts in creation order, its delayed calls and
// routines, and per-scene services (physics world, UI roots) that modules attach to it.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scheduler.h"

namespace engine {

class Behaviour;

// A per-scene service; created on first use. When its scene ends it is told first
// (unloading), then the scene's objects are freed, then the extension itself.
class SceneExtension {
public:
    virtual ~SceneExtension() = default;
    // The physics step of the frame (contacts included), with the frame's scaled time.
    virtual void step(float /*scaled_dt*/) {}
    // The scene is about to free its objects.
    virtual void unloading() {}
};

class Scene {
public:
    Scene(std::string name, int build_index);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int build_index() const { return build_index_; }

    GameObject& create_object(std::string name, GameObject* parent = nullptr);
    // A copy of `original` (from any scene) with every child and component; references that
    // point inside the original point to the matching part of the copy.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, const Vec3& position, const Quat& rotation);

    size_t root_count() const { return roots_.size(); }
    GameObject* root(size_t index) const { return index < roots_.size() ? roots_[index].get() : nullptr; }
    // Active objects only, in scene order (depth first).
    GameObject* find_with_tag(std::string_view tag) const;
    GameObject* find(std::string_view name) const;
    // Any object, active or not, by a path of names from a root ("HUD/Pause").
    GameObject* find_path(std::string_view path) const;
    void for_each_object(const std::function<void(GameObject&)>& fn) const;

    Scheduler& scheduler() { return scheduler_; }

    template <class T>
    T& extension() {
        auto& slot = extensions_[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_unique<T>(*this);
            extension_order_.push_back(slot.get());
        }
        return static_cast<T&>(*slot);
    }
    template <class T>
    T* find_extension() const {
        auto it = extensions_.find(std::type_index(typeid(T)));
        return it == extensions_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Frame phases, called by the frame loop.
    void run_scene_loaded();
    void run_first_frames();
    void run_frame();
    void run_timers() { scheduler_.run_due(); }
    void step_extensions(float scaled_dt);
    void run_late_frame();
    void free_destroyed();

    // Scripts of this scene, in creation order; destroyed ones stay until free_destroyed().
    // While a phase runs, a script that moved to another scene leaves a null entry.
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

    // A script started, stopped, was shown or hidden: the list of running scripts is rebuilt
    // before the next per-frame phase.
    void running_changed(Component& changed);

private:
    friend class GameObject;
    friend class SceneManager;
    void register_behaviour(Behaviour& b);
    void unregister_behaviour(Behaviour& b);
    std::unique_ptr<GameObject> release_root(GameObject* obj);
    void adopt_root(std::unique_ptr<GameObject> obj);
    void unload();
    // Runs one hook over a snapshot of the list's length; a hook that throws is logged.
    template <class Fn>
    void each(std::vector<Behaviour*>& list, Fn fn);
    void compact_lists();
    void refresh_running();
    template <class Hook>
    void run_running(Hook hook);

    std::string name_;
    int build_index_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> not_started_;  // waiting for scene_loaded or first_frame
    // Started, active and enabled scripts, grouped by class: what frame() and late_frame() walk.
    std::vector<Behaviour*> running_;
    bool running_stale_ = false;
    bool has_destroyed_ = false;
    bool unloading_ = false;  // behaviour lists are cleared in bulk
    int iterating_ = 0;       // phases running: removals leave null entries
    bool has_holes_ = false;
    Scheduler scheduler_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneExtension>> extensions_;
    std::vector<SceneExtension*> extension_order_;
};

}  // namespace engine
