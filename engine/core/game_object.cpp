/*
 * Keeps the tree of scene objects: who owns whom, what is active and which scene an object belongs
 * to. A parent owns its children and a scene its roots, so a change of parent hands over the
 * owning pointer. Activity is worked out from the top down, cached, and passed on to the
 * components when it changes. Destruction has two steps: destroy() marks an object or component
 * and flags the scene, and free_destroyed() later takes the marked ones out and frees them.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name_) : name(std::move(name_)), scene_(&scene) {}

GameObject::~GameObject() {
    for (auto& c : components_) {
        c->destroyed_ = true;
        if (c->attached_) c->detaching();  // a refused scene file frees components never attached
        // attach_deferred registers behaviours before they are attached, so this must not depend
        // on attached_.
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) scene_->unregister_behaviour(*b);
    }
    children_.clear();
    components_.clear();
}

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    refresh_activity(parent_ ? parent_->active_in_hierarchy_ : true);
}

void GameObject::refresh_activity(bool parent_active) {
    const bool now = parent_active && active_self_ && !destroyed_;
    // Children depend on this object only through `now`, so an unchanged result ends the walk:
    // below an object that is switched off itself, toggling its parent reaches nobody.
    if (now == active_in_hierarchy_) return;
    active_in_hierarchy_ = now;
    for (auto& c : components_) c->notify_activity();
    for (auto& child : children_) child->refresh_activity(now);
}

GameObject* GameObject::child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

// Looks at direct children only and skips destroyed ones, which child() and child_count() still
// count until they are freed.
GameObject* GameObject::find_child(std::string_view child_name) const {
    for (auto& c : children_)
        if (!c->destroyed_ && c->name == child_name) return c.get();
    return nullptr;
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name : name;
}

// Hands ownership to the caller, who must also set the child's parent_ and scene_. Null if it is
// not a child of this object.
std::unique_ptr<GameObject> GameObject::release_child(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    auto owned = std::move(*it);
    children_.erase(it);
    return owned;
}

void GameObject::move_to_scene(Scene& target) {
    if (scene_ == &target) return;
    for (auto& c : components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            scene_->unregister_behaviour(*b);
            target.register_behaviour(*b);
            target.scheduler().take_from(scene_->scheduler(), *b);  // its calls and routines follow it
        }
    Scene& from = *scene_;
    // Must change before moved_to_scene(): Listed leaves the list of `from`, then joins that of
    // scene(), which has to be the new one by then.
    scene_ = &target;
    for (auto& c : components_) c->moved_to_scene(from);
    for (auto& child : children_) child->move_to_scene(target);
}

void GameObject::set_parent(GameObject* new_parent, bool keep_world_pose) {
    if (new_parent == parent_ || new_parent == this) return;
    // With C under B under A, moving A under C climbs C, B, A and is refused.
    for (GameObject* p = new_parent; p; p = p->parent_)
        if (p == this) return;  // would make a loop

    const Vec3 world_pos = transform_.position();
    const Quat world_rot = transform_.rotation();

    // From here `self` is the only owner: unless a new parent or the scene takes it, this object
    // is deleted when the function returns.
    std::unique_ptr<GameObject> self = parent_ ? parent_->release_child(this) : scene_->release_root(this);
    parent_ = new_parent;
    if (new_parent) {
        move_to_scene(*new_parent->scene_);
        new_parent->children_.push_back(std::move(self));
    } else {
        scene_->adopt_root(std::move(self));
    }
    transform_.mark_world_stale();
    if (keep_world_pose) {
        transform_.set_position(world_pos);
        transform_.set_rotation(world_rot);
    }
    refresh_activity(parent_ ? parent_->active_in_hierarchy_ : true);
}

Component& GameObject::attach_deferred(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(&ref)) scene_->register_behaviour(*b);
    return ref;
}

void GameObject::finish_attach(Component& component) {
    component.attached_ = true;
    component.attached();
    component.notify_activity();
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    Component& ref = attach_deferred(std::move(component));
    finish_attach(ref);
    return ref;
}

Component* GameObject::get_component(const ClassInfo& type) const {
    for (auto& c : components_)
        if (!c->destroyed() && c->class_info().is_a(type)) return c.get();
    return nullptr;
}

void GameObject::mark_destroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    // Children go first, so they are already inactive when this object refreshes and its walk ends
    // at them.
    for (auto& child : children_) child->mark_destroyed();
    refresh_activity(false);
    for (auto& c : components_) {
        c->destroyed_ = true;
        c->notify_activity();
    }
}

void GameObject::destroy(GameObject& obj) {
    obj.mark_destroyed();
    obj.scene_->has_destroyed_ = true;
}

void GameObject::destroy(Component& component) {
    component.destroyed_ = true;
    component.notify_activity();
    component.owner_->scene_->has_destroyed_ = true;
}

void GameObject::free_destroyed() {
    // Take the dead out before freeing them, so a detaching() that walks the scene sees it whole.
    std::vector<std::unique_ptr<GameObject>> dead_children;
    for (auto& c : children_)
        if (c->destroyed_) dead_children.push_back(std::move(c));
    std::erase(children_, nullptr);
    dead_children.clear();

    std::vector<std::unique_ptr<Component>> dead;
    for (auto& c : components_)
        if (c->destroyed_) dead.push_back(std::move(c));
    std::erase(components_, nullptr);
    // These have left components_, so the destructor cannot detach them a second time.
    for (auto& c : dead) {
        if (c->attached_) c->detaching();
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) scene_->unregister_behaviour(*b);
    }
    dead.clear();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->free_destroyed();
}

}  // namespace engine
