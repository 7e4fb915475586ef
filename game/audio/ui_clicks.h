#pragma once
// Every button of its scene clicks: once the scene is set up, each button gets one more
// on-click call, to play the audio source of this object (with a SoundController, and
// ignoring the listener volume so that the panels over a muted level click too).
#include "engine/core/behaviour.h"

namespace game {

class UiClicks : public engine::Behaviour {
    ENGINE_CLASS(UiClicks)
public:
    void first_frame() override;
};

}  // namespace game
