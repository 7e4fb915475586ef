#pragma once
// F11 turns fullscreen on or off as the settings panel's row does: a key of the run's input,
// kept in the player's choice, which the window follows at its next frame. A window run and
// its replay see the key at the same frame and so keep the same choice.
#include "engine/core/engine.h"

namespace engine::display {

class DisplayKeys : public Module {
public:
    void input(Engine&) override;
};

}  // namespace engine::display
