#pragma once
// The level controller of the gameplay scene. (Being built: only what other scripts call yet.)
#include "engine/core/behaviour.h"
#include "game/state/shared_state.h"

namespace game {

class GameController : public engine::Behaviour {
    ENGINE_CLASS(GameController)
public:
    static inline engine::Weak<GameController>& gc = state::gc;
    static inline bool& isNext = state::isNext;

    void START_game();
};

}  // namespace game
