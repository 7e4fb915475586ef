#pragma once
// A wall of loose bricks, kinematic until the truck's trigger releases them.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/physics/rigidbody.h"

namespace game {

class Wallsetup : public engine::Behaviour {
    ENGINE_CLASS(Wallsetup)
public:
    std::vector<engine::Ref<engine::Rigidbody>> Allbricks;

    // Every brick, in list order, falls and scatters under physics.
    void Enableallbricks();
};

}  // namespace game
