#pragma once
// Puts its object where the level being played wants it: one scene holds all ten levels, but
// the helicopter rig must hover near this level's show and the dog copy start beside this
// level's truck.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace game {

class LevelSpot : public engine::Behaviour {
    ENGINE_CLASS(LevelSpot)
public:
    // Entry level - 1 gives the position and rotation; a missing entry leaves the object be.
    std::vector<engine::Ref<engine::GameObject>> spots;

    void scene_loaded() override;
};

}  // namespace game
