#pragma once
// Points the chase camera on its object at the truck the player chose: the camera's list of
// targets holds every truck, by truck index.
#include "engine/core/behaviour.h"

namespace game {

class FollowChosenTruck : public engine::Behaviour {
    ENGINE_CLASS(FollowChosenTruck)
public:
    void first_frame() override;
};

}  // namespace game
