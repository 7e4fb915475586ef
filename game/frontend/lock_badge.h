#pragma once
// Shows its badge while its button cannot be pressed: the lock on a level not yet reached.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace game {

class LockBadge : public engine::Behaviour {
    ENGINE_CLASS(LockBadge)
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> badge;
    void late_frame() override;
};

}  // namespace game
