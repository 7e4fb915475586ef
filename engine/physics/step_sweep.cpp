/*
 * Moves a body by one step that stops short of solids and slides once along the first face met.
 * sweep_step calls advance for the whole step and, after a hit, again for what is left of it;
 * advance asks first_hit, which sweeps the shape's convex parts through Bullet, with StepResult
 * deciding which contacts count. The end pose is returned and the body itself is not moved.
 */
#include "engine/physics/step_sweep.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/physics/bullet_convert.h"

namespace engine::physics_detail {

namespace {

constexpr btScalar kSkin = 0.01f;  // kept between the body and what stopped it
// A face met at less than this (cosine against the step) is stood on or brushed, not run into.
constexpr btScalar kGrazing = 0.05f;

struct Hit {
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0};
};

class StepResult : public btCollisionWorld::ClosestConvexResultCallback {
public:
    StepResult(const btCollisionObject& self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self_(self), step_(to - from) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Without the self test the sweep would meet the body's own shape where it starts.
        if (co == &self_ || !co->hasContactResponse() || !co->isStaticOrKinematicObject()) return false;
        const GameObject* owner = owner_of(co);
        const GameObject* own = owner_of(&self_);
        return !(owner && own && related(owner, own));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
        const btVector3 n = normal_in_world ? r.m_hitNormalLocal
                                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // For a step of length 2 the limit is -0.1: a normal giving -0.04 x 2 = -0.08 is dropped,
        // and m_closestHitFraction stays as it was, so a real obstacle farther on can still be
        // found.
        if (n.dot(step_) > -kGrazing * step_.length()) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normal_in_world);
    }

private:
    const btCollisionObject& self_;
    btVector3 step_;
};

// The first solid the body's convex parts meet on a straight move by `step`.
Hit first_hit(const btCollisionWorld& world, const btCollisionObject& self, const btTransform& at,
              const btVector3& step) {
    Hit hit;
    const btCollisionShape* shape = self.getCollisionShape();
    const auto sweep = [&](const btCollisionShape* part, const btTransform& local) {
        // The cast below holds only for convex shapes, so other parts are left out of the sweep.
        if (!part->isConvex()) return;
        const btTransform a = at * local;
        btTransform b = a;
        b.setOrigin(a.getOrigin() + step);
        StepResult result(self, a.getOrigin(), b.getOrigin());
        world.convexSweepTest(static_cast<const btConvexShape*>(part), a, b, result);
        // Every part is swept by the same step, so the fractions compare directly and the smallest
        // belongs to the part that is stopped first.
        if (result.hasHit() && result.m_closestHitFraction < hit.fraction) {
            hit.fraction = result.m_closestHitFraction;
            hit.normal = result.m_hitNormalWorld;
        }
    };
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int k = 0; k < compound->getNumChildShapes(); ++k)
            sweep(compound->getChildShape(k), compound->getChildTransform(k));
    } else {
        sweep(shape, btTransform::getIdentity());
    }
    return hit;
}

// How far along `step` the body gets from `at`: short of the first hit by the skin.
btVector3 advance(const btCollisionWorld& world, const btCollisionObject& self, const btTransform& at,
                  const btVector3& step, Hit& hit) {
    const btScalar length = step.length();
    if (length < SIMD_EPSILON) return btVector3(0, 0, 0);
    hit = first_hit(world, self, at, step);
    if (hit.fraction >= 1) return step;
    // A step of 0.5 hit at 0.4 goes 0.4 - 0.01 / 0.5 = 0.38 of the way. Closer than the skin the
    // difference is negative, and the max keeps the body in place instead of backing it off.
    return step * std::max(btScalar(0), hit.fraction - kSkin / length);
}

}  // namespace

btTransform sweep_step(const btCollisionWorld& world, const btCollisionObject& self, const btTransform& from,
                       const btTransform& to) {
    // The new rotation is taken at once, before the sweep; only the translation is tested.
    btTransform at(to.getBasis(), from.getOrigin());
    const btVector3 step = to.getOrigin() - from.getOrigin();
    Hit hit;
    const btVector3 moved = advance(world, self, at, step, hit);
    at.setOrigin(at.getOrigin() + moved);
    if (hit.fraction < 1) {
        // The rest of the step along the face it met.
        btVector3 rest = step - moved;
        // Removes the part that points into the face: a rest of (0.186, 0, 0.248) against normal
        // (-1, 0, 0) becomes (0, 0, 0.248). A second hit only shortens this slide, so a corner
        // ends the step.
        rest -= hit.normal * rest.dot(hit.normal);
        Hit again;
        at.setOrigin(at.getOrigin() + advance(world, self, at, rest, again));
    }
    return at;
}

}  // namespace engine::physics_detail
