#pragma once
// What a script's collision handler receives. Valid only during the call.
#include "engine/core/math.h"

namespace engine {

class Collider;
class GameObject;

struct Collision {
    Collider* other = nullptr;  // the collider this object started touching
    Vec3 point{0, 0, 0};        // a contact point, in the world
    Vec3 normal{0, 1, 0};       // points away from the other collider, towards this object
    Vec3 relative_velocity{0, 0, 0};  // this object's velocity minus the other's, at the point

    GameObject& game_object() const;  // the other collider's object
};

}  // namespace engine
