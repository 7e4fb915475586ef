#pragma once
// Places a copy of the chosen dog at this spawn point when the driving part starts. The scene
// keeps the script disabled; START_game enables it, and its first frame spawns the dog.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace game {

class dogspawn : public engine::Behaviour {
    ENGINE_CLASS(dogspawn)
public:
    // One template per dog type, by the chosen dog index. The copy keeps the template's own
    // active flag, so a template hidden only through a hidden holder spawns visible.
    std::vector<engine::Ref<engine::GameObject>> DogsPlayers;
    // The copy is attached here and moves with it.
    engine::Ref<engine::GameObject> Dogstartpositions;

    void first_frame() override { Dog_Pawn(); }
    void Dog_Pawn();

    engine::GameObject* spawned() const { return dog.get(); }

private:
    engine::Ref<engine::GameObject> dog;
};

}  // namespace game
