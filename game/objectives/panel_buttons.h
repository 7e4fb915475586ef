#pragma once
// Scripts behind single UI buttons.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace game {

// The close control of the continue offer: the player declines the rewarded video.
class closeRewarded : public engine::Behaviour {
    ENGINE_CLASS(closeRewarded)
public:
    void Close_panel();
};

// Opens and closes one object.
class planessetting : public engine::Behaviour {
    ENGINE_CLASS(planessetting)
public:
    engine::Ref<engine::GameObject> planes;
    void openPlanes();
    void close();
};

}  // namespace game
