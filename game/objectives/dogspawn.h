#pragma once
// Places a copy of the chosen dog at this spawn point when the driving part starts.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace game {

class dogspawn : public engine::Behaviour {
    ENGINE_CLASS(dogspawn)
public:
    std::vector<engine::Ref<engine::GameObject>> DogsPlayers;
    engine::Ref<engine::GameObject> Dogstartpositions;

    void first_frame() override { Dog_Pawn(); }
    void Dog_Pawn();

    engine::GameObject* spawned() const { return dog.get(); }

private:
    engine::Ref<engine::GameObject> dog;
};

}  // namespace game
