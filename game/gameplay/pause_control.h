#pragma once
// The pause button of every phase in which the level runs: the dog walk and the intro as well
// as the drive, which a button on the HUD alone would leave without one (the openings hide the
// HUD). It lives outside the HUD and the dog controls, so their own showing and hiding stays
// as it is, and it steps aside while a pause or end-of-level panel is up. The player looking
// away pauses as it would: the window losing focus or minimised, or the pad unplugged; coming
// back does not resume.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace game {

class PauseControl : public engine::Behaviour {
    ENGINE_CLASS(PauseControl)
public:
    // The button that passes "Pause" to the level controller; a child, since a hidden
    // object's scripts do not run.
    engine::Ref<engine::GameObject> button;

    void frame() override;
    // After every step of the frame, so it shows what the frame left.
    void late_frame() override;
};

}  // namespace game
