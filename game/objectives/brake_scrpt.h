#pragma once
// Extra braking drag on the truck while the on-screen brake button is pressed: drag 2 from the
// press, 0.05 from a second later, and no new press until the button was let go. The keyboard's
// and the gamepad's handbrake hold the button as a finger would, so they brake the same way.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace game {

class brakeScrpt : public engine::Behaviour {
    ENGINE_CLASS(brakeScrpt)
public:
    // The object with the vehicle package's brake button.
    engine::Ref<engine::GameObject> brake;
    // Armed: a press may brake.
    bool ispressed = true;

    void frame() override;
    void Delay();

private:
    void set_drag(float drag);
};

}  // namespace game
