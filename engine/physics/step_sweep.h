#pragma once
// A walking body's step through the world: a body that moves itself by its transform (a
// character on foot) must not pass through a wall or a hurdle because its step, taken in one
// go, lands on the far side. The step is swept from where the body stands: it stops short of
// the first static or kinematic solid it would run into, and what is left of it slides along
// that solid's face once. What the body stands on (a face the step runs along or away from)
// never stops it; moving bodies are left to the solver, which pushes them.
#include <LinearMath/btTransform.h>

class btCollisionWorld;
class btCollisionObject;

namespace engine::physics_detail {

// Where the body `self` (its shape at `from`) ends a step towards `to`. The result has the
// rotation of `to`.
btTransform sweep_step(const btCollisionWorld& world, const btCollisionObject& self, const btTransform& from,
                       const btTransform& to);

}  // namespace engine::physics_detail
