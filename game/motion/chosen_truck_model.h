#pragma once
// A model of the truck the player chose, in its paint: of its object's children, one per
// truck by truck index, only the chosen one shows (the truck waiting for the dog on a walk).
#include "engine/core/behaviour.h"

namespace game {

class ChosenTruckModel : public engine::Behaviour {
    ENGINE_CLASS(ChosenTruckModel)
public:
    void scene_loaded() override;
};

}  // namespace game
