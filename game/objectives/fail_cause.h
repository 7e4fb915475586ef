#pragma once
// What a "Fail" volume tells the player when something falls into it: one line for the truck,
// one for a hazard the truck knocked in (a toxic barrel).
#include <string>

#include "engine/core/behaviour.h"

namespace game {

class FailCause : public engine::Behaviour {
    ENGINE_CLASS(FailCause)
public:
    std::string truck;
    std::string hazard;
};

}  // namespace game
