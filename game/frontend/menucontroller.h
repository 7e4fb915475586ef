#pragma once
// The menu scene's controller. Until the menu is built it only carries the run's selections.
#include "engine/core/behaviour.h"
#include "game/state/shared_state.h"

namespace game {

class Menucontroller : public engine::Behaviour {
    ENGINE_CLASS(Menucontroller)
public:
    static inline int& Current_level = state::Current_level;
    static inline int& Current_car = state::Current_car;
    static inline int& Current_dog = state::Current_dog;
    static inline int& colorno = state::colorno;
};

}  // namespace game
