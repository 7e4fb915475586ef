#pragma once
// The jump button of the dog controls: makes both dogs of the scene jump, the one on foot
// ("Dog") and the one with the truck ("CarDog"). Either may be missing; the other still jumps.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace game {

class onclickCanves : public engine::Behaviour {
    ENGINE_CLASS(onclickCanves)
public:
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> player2;

    void first_frame() override;
    void frame() override;
    void jump();

private:
    void find_dogs();
};

}  // namespace game
