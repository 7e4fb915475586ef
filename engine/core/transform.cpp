/*
 * Holds a pose relative to the parent and derives the world pose from the chain of parents. Each
 * local setter ends in changed(), which counts the change and marks the cached world matrix stale
 * here and below; local_to_world rebuilds it on demand. The world setters convert into the
 * parent's space and then go through the local ones.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::changed() {
    ++version_;
    mark_world_stale();
}

void Transform::mark_world_stale() {
    if (world_stale_) return;
    world_stale_ = true;
    // This raises no child's version_: changed() counts only for the transform it is called on.
    for (size_t i = 0; i < owner_.child_count(); ++i) owner_.child(i)->transform().mark_world_stale();
}

void Transform::set_local_position(const Vec3& p) {
    local_position_ = p;
    changed();
}
void Transform::set_local_rotation(const Quat& q) {
    // Keeps the quaternion at unit length, as repeated rotate_local products would drift through
    // rounding.
    local_rotation_ = glm::normalize(q);
    changed();
}
void Transform::set_local_scale(const Vec3& s) {
    local_scale_ = s;
    changed();
}

Mat4 Transform::local_to_world() const {
    if (!world_stale_) return world_;
    // Scale acts first, then rotation, then translation: with scale 2, no rotation and position
    // (1,0,0), the local point (1,0,0) lands at (3,0,0).
    Mat4 m = glm::translate(Mat4(1), local_position_) * glm::mat4_cast(local_rotation_) *
             glm::scale(Mat4(1), local_scale_);
    // The call also refreshes the parent's cache, so a fresh matrix has no stale one above it,
    // which mark_world_stale relies on when it stops early.
    if (const Transform* p = parent()) m = p->local_to_world() * m;
    world_ = m;
    world_stale_ = false;
    return m;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? Vec3(p->local_to_world() * Vec4(local_position_, 1)) : local_position_;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? glm::normalize(p->rotation() * local_rotation_) : local_rotation_;
}

void Transform::set_position(const Vec3& world) {
    const Transform* p = parent();
    // The inverse exists only while no parent has a scale of 0 on an axis.
    set_local_position(p ? Vec3(glm::inverse(p->local_to_world()) * Vec4(world, 1)) : world);
}

void Transform::set_rotation(const Quat& world) {
    const Transform* p = parent();
    set_local_rotation(p ? glm::inverse(p->rotation()) * world : world);
}

void Transform::rotate_local(const Vec3& degrees) { set_local_rotation(local_rotation_ * euler(degrees)); }

void Transform::rotate_local(float degrees, const Vec3& own_axis) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    set_local_rotation(local_rotation_ * angle_axis(degrees, own_axis));
}

void Transform::translate_local(const Vec3& offset) { set_position(position() + rotation() * offset); }

void Transform::look_at(const Vec3& target, const Vec3& up) {
    const Vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;  // already there: keep the heading
    set_rotation(look_rotation(dir, up));
}

Weak<Transform> weak(Transform* t) { return t ? Weak<Transform>(t, t->game_object().life_token()) : Weak<Transform>(); }
Weak<Transform> weak(Transform& t) { return weak(&t); }

}  // namespace engine
