#pragma once
// A scene object: name, tag, active flag, ordered children, components.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // The object's own flag, and whether it and all its parents are active.
    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);
    bool destroyed() const { return destroyed_; }

    GameObject* parent() const { return parent_; }
    size_t child_count() const { return children_.size(); }
    GameObject* child(size_t index) const;  // counted from 0; null past the end
    GameObject* find_child(std::string_view name) const;
    // Moves under a new parent (null: a root of its scene). With keep_world_pose the object
    // stays where it is in the world; otherwise its local pose is kept.
    void set_parent(GameObject* new_parent, bool keep_world_pose = true);
    // Path of names from the scene root, "HUD/Pause".
    std::string path() const;

    template <class T, class... Args>
    T& add_component(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    // Adds a component made elsewhere (scene files, copies); fields may be set before it.
    Component& attach(std::unique_ptr<Component> component);
    // Adds without calling attached(): the caller sets fields first, then calls finish_attach.
    Component& attach_deferred(std::unique_ptr<Component> component);
    void finish_attach(Component& component);

    template <class T>
    T* get_component() const {
        for (auto& c : components_)
            if (!c->destroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    Component* get_component(const ClassInfo& type) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Marks the object (and its children) destroyed; it is freed at the end of the frame.
    static void destroy(GameObject& obj);
    static void destroy(Component& component);

private:
    friend class Scene;
    void refresh_activity(bool parent_active);
    void mark_destroyed();
    void move_to_scene(Scene& scene);
    std::unique_ptr<GameObject> release_child(GameObject* child);
    void free_destroyed();

    Scene* scene_;
    Transform transform_{*this};
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
