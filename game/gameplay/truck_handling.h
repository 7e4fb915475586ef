#pragma once
// What a truck weighs and how fast it goes when nothing has changed them: the normal zone gives
// a truck these back after a drift zone, so each truck of the garage keeps its own handling.
#include "engine/core/component.h"

namespace game {

class TruckHandling : public engine::Component {
    ENGINE_CLASS(TruckHandling)
public:
    float mass = 1400;
    float speed = 250;  // the vehicle controller's top speed value
};

}  // namespace game
