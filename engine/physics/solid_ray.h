#pragma once
// The nearest solid hit along a segment: trigger volumes and the parts of one object left
// out. Boxes are hit exactly by a slab test: Bullet's iterative ray cast misses very large
// boxes (a whole road made of one box), and the vehicle's wheels stand on such rays.
#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet_convert.h"

namespace engine::physics_detail {

class SolidRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    SolidRay(const btVector3& from, const btVector3& to, const GameObject* ignore = nullptr)
        : ClosestRayResultCallback(from, to), ignore_(ignore) {}

    int child = -1;  // compound child or triangle of the hit, where known

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!co->hasContactResponse() || !ClosestRayResultCallback::needsCollision(proxy)) return false;
        if (ignore_) {
            const GameObject* owner = owner_of(co);
            if (owner && related(owner, ignore_)) return false;
        }
        if (co->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        const_cast<SolidRay*>(this)->hit_box(co);
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        const btScalar f = ClosestRayResultCallback::addSingleResult(r, normal_in_world);
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return f;
    }

private:
    void hit_box(const btCollisionObject* co) {
        const auto* box = static_cast<const btBoxShape*>(co->getCollisionShape());
        const btTransform& t = co->getWorldTransform();
        const btVector3 from = t.invXform(m_rayFromWorld);
        const btVector3 dir = t.invXform(m_rayToWorld) - from;
        const btVector3 half = box->getHalfExtentsWithMargin();
        btScalar enter = 0, leave = 1;
        int axis = -1;
        btScalar sign = 0;
        for (int i = 0; i < 3; ++i) {
            if (btFabs(dir[i]) < SIMD_EPSILON) {
                if (from[i] < -half[i] || from[i] > half[i]) return;
                continue;
            }
            btScalar a = (-half[i] - from[i]) / dir[i];
            btScalar b = (half[i] - from[i]) / dir[i];
            btScalar s = -1;
            if (a > b) {
                std::swap(a, b);
                s = 1;
            }
            if (a > enter) {
                enter = a;
                axis = i;
                sign = s;
            }
            leave = std::min(leave, b);
            if (enter > leave) return;
        }
        if (axis < 0 || enter >= m_closestHitFraction) return;  // starts inside, or farther
        btVector3 normal(0, 0, 0);
        normal[axis] = sign;
        m_closestHitFraction = enter;
        m_collisionObject = co;
        m_hitNormalWorld = t.getBasis() * normal;
        m_hitPointWorld = m_rayFromWorld.lerp(m_rayToWorld, enter);
        child = -1;
    }

    const GameObject* ignore_;
};

}  // namespace engine::physics_detail
