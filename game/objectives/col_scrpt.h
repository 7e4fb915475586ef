#pragma once
// The truck's mission trigger. (Being built: the shared checkpoint only.)
#include "engine/core/behaviour.h"
#include "game/state/shared_state.h"

namespace game {

class colScrpt : public engine::Behaviour {
    ENGINE_CLASS(colScrpt)
public:
    // The checkpoint the truck reached last; reads as empty once its scene is gone.
    static inline engine::Weak<engine::Transform>& LastCheckpoint = state::LastCheckpoint;
};

}  // namespace game
