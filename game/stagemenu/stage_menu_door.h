#pragma once
// The main menu's way into the stage menu: its button calls `open`, which loads the stage
// menu's scene by name.
#include "engine/core/behaviour.h"

namespace game {

inline constexpr const char* kStageMenuScene = "StageMenu";

class StageMenuDoor : public engine::Behaviour {
    ENGINE_CLASS(StageMenuDoor)
public:
    void open();
};

}  // namespace game
