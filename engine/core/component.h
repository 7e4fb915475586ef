#pragma once
// Something attached to a scene object: engine parts (renderer, rigid body, UI) and scripts.
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

class Component : public Object {
public:
    static const ClassInfo& static_class();
    virtual const ClassInfo& class_info() const { return static_class(); }

    GameObject& game_object() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    // Enabled, attached to an object that is active with all its parents, and not destroyed.
    bool active_and_enabled() const;
    bool destroyed() const { return destroyed_; }

    // A weak handle to this component, as its own type: `instance = weak_self();`.
    struct SelfHandle {
        Component* self;
        template <class T>
        operator Weak<T>() const {
            return weak(dynamic_cast<T*>(self));
        }
    };
    SelfHandle weak_self() { return {this}; }
    template <class T>
    Weak<T> weak_self() {
        return weak(dynamic_cast<T*>(this));
    }

    // Whether it may move its object on its own (a script, a rigid body): the renderer merges
    // only objects that nothing moves.
    virtual bool moves_object() const { return false; }

protected:
    // Called once the component sits on its object and its fields are set (scene files and
    // copies set fields first), and before it is freed.
    virtual void attached() {}
    virtual void detaching() {}
    // Called when enabled() or the object's activity changes what active_and_enabled() says.
    virtual void activity_changed(bool /*active*/) {}
    // Called when the object has moved from `from` to another scene (kept across a load).
    virtual void moved_to_scene(Scene& /*from*/) {}

private:
    friend class GameObject;
    friend class Scene;
    void notify_activity();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool destroyed_ = false;
    bool last_active_ = false;
    bool attached_ = false;
    int running_slot_ = -1;  // where the scene's list of running scripts holds it, if it does
};

}  // namespace engine
