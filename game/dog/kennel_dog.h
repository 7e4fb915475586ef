#pragma once
// A dog that stands or rides somewhere in a level (in the truck's bed, waiting in the yard):
// of its breeds, the one chosen in the kennel shows and the others stay hidden. A choice past
// the list shows entry 0.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace game {

class KennelDog : public engine::Behaviour {
    ENGINE_CLASS(KennelDog)
public:
    std::vector<engine::Ref<engine::GameObject>> breeds;  // in the kennel's order

    // When first shown: the level controller shows and hides the dog itself.
    void first_frame() override;
};

}  // namespace game
