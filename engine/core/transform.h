#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& game_object() const { return owner_; }
    Transform* parent() const;

    // Relative to the parent.
    Vec3 local_position() const { return local_position_; }
    Quat local_rotation() const { return local_rotation_; }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_position(const Vec3& p);
    void set_local_rotation(const Quat& q);
    void set_local_scale(const Vec3& s);

    // In the world.
    Vec3 position() const;
    Quat rotation() const;
    void set_position(const Vec3& p);
    void set_rotation(const Quat& q);
    Mat4 local_to_world() const;

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kWorldUp; }

    // Turns about the object's own axes; angles about x, y, z applied as euler() does.
    void rotate_local(const Vec3& degrees);
    void rotate_local(float degrees, const Vec3& own_axis);
    // Moves along the object's own axes.
    void translate_local(const Vec3& offset);
    // Turns so that the forward axis points at `target`, with world up as reference.
    void look_at(const Vec3& target, const Vec3& up = kWorldUp);

    // Counts every change, so caches (physics, rendering) can see that a script moved it.
    unsigned version() const { return version_; }

private:
    friend class GameObject;  // a new parent moves the world pose of the whole subtree
    void changed();
    // The world matrix is kept until this transform or one above it changes; a stale one
    // has only stale ones below it, so marking stops at the first that already is.
    void mark_world_stale();

    GameObject& owner_;
    Vec3 local_position_{0, 0, 0};
    Quat local_rotation_{1, 0, 0, 0};
    Vec3 local_scale_{1, 1, 1};
    unsigned version_ = 0;
    mutable Mat4 world_{1};
    mutable bool world_stale_ = true;
};

// A weak handle to a transform lives as long as its object.
Weak<Transform> weak(Transform* t);
Weak<Transform> weak(Transform& t);

}  // namespace engine
