#include "game/state/shared_state.h"

namespace game::state {

void reset() {
    Current_level = 3;
    Current_car = 0;
    Current_dog = 0;
    colorno = 0;
    gc.reset();
    isNext = false;
    isgamestart = false;
    LastCheckpoint.reset();
    fade_instance.reset();
}

}  // namespace game::state
