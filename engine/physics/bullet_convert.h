#pragma once
// Conversions between the engine's maths and Bullet's. Both use the same axes and
// right-handed rotation maths, so these are plain copies.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/core/math.h"

namespace engine::physics_detail {

// What a Bullet object's user pointer points at.
inline constexpr int kColliderTag = 1;
inline constexpr int kBodyTag = 2;

inline btVector3 to_bt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 from_bt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion to_bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat from_bt(const btQuaternion& q) { return Quat(float(q.w()), float(q.x()), float(q.y()), float(q.z())); }
inline btTransform to_bt(const Vec3& p, const Quat& q) { return btTransform(to_bt(q), to_bt(p)); }

}  // namespace engine::physics_detail

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

// Changes whenever the object or one of its parents moves: the sum of their change counts.
inline unsigned pose_stamp(const GameObject& obj) {
    unsigned s = 0;
    for (const GameObject* o = &obj; o; o = o->parent()) s += o->transform().version() + 1;
    return s;
}

// Scale of the object in the world, per own axis (shear from rotated parents is ignored).
inline Vec3 world_scale(const GameObject& obj) {
    const Mat4 m = obj.transform().local_to_world();
    return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

// The scene object behind a Bullet object, and the collider (for a body, the child shape
// that was hit).
inline GameObject* owner_of(const btCollisionObject* co) {
    if (!co) return nullptr;
    if (co->getUserIndex() == kColliderTag) return &static_cast<Collider*>(co->getUserPointer())->game_object();
    if (co->getUserIndex() == kBodyTag) return &static_cast<Rigidbody*>(co->getUserPointer())->game_object();
    return nullptr;
}

inline Collider* collider_of(const btCollisionObject* co, int child) {
    if (co->getUserIndex() == kColliderTag) return static_cast<Collider*>(co->getUserPointer());
    if (co->getUserIndex() != kBodyTag) return nullptr;
    const btCollisionShape* shape = co->getCollisionShape();
    if (!shape->isCompound()) return static_cast<Collider*>(shape->getUserPointer());  // a body of one part
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    const int n = compound->getNumChildShapes();
    if (n == 0) return nullptr;
    if (child < 0 || child >= n) child = 0;
    return static_cast<Collider*>(compound->getChildShape(child)->getUserPointer());
}

// One object is the other or one of its parents: its own parts never meet.
inline bool related(const GameObject* a, const GameObject* b) {
    for (const GameObject* p = a; p; p = p->parent())
        if (p == b) return true;
    for (const GameObject* p = b; p; p = p->parent())
        if (p == a) return true;
    return false;
}

}  // namespace engine::physics_detail
