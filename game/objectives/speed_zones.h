#pragma once
// The drift zone throws the truck into a spin (light, fast, the game sped up); the normal zone
// gives it back its own weight and speed (TruckHandling). Neither remembers what the truck had
// just before.
#include "engine/core/behaviour.h"

namespace game {

class driftrotation : public engine::Behaviour {
    ENGINE_CLASS(driftrotation)
public:
    void on_contact(engine::Collider& other) override;
};

class playernormal : public engine::Behaviour {
    ENGINE_CLASS(playernormal)
public:
    void on_contact(engine::Collider& other) override;
};

}  // namespace game
