#pragma once
// Shows the on-screen steering control that the global settings ask for: the wheel while the
// wheel flag is set, the left and right buttons otherwise. A change shows at the next frame.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace engine {

class SteeringControls : public Behaviour {
    ENGINE_CLASS(SteeringControls)
public:
    Ref<GameObject> buttons;  // the left and right steering buttons
    Ref<GameObject> wheel;    // the steering wheel

    void frame() override;
};

}  // namespace engine
