#pragma once
// Moves on to the next scene of the build list 6 seconds (scaled) after its scene starts.
#include "engine/core/behaviour.h"

namespace game {

class nxtlevel : public engine::Behaviour {
    ENGINE_CLASS(nxtlevel)
public:
    void first_frame() override;
    void NextLvl();
};

}  // namespace game
