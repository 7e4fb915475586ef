#pragma once
// The opening of the dog levels: shows the chosen dog, then (DoGCam, from the scene at the end
// of the opening) hands the dog to the player with the on-screen dog controls.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace game {

class dogcamoff : public engine::Behaviour {
    ENGINE_CLASS(dogcamoff)
public:
    // One opening dog per dog type; in level 2 its child 1 is the dog the player walks.
    std::vector<engine::Ref<engine::GameObject>> dogs;

    void first_frame() override;
    void DoGCam();
};

}  // namespace game
