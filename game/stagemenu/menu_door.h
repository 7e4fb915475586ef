#pragma once
// A way between the two menus: the main menu's STAGE MODE button and the stage menu's MAIN
// MENU button each call `open`, which loads the scene the door names.
#include <string>

#include "engine/core/behaviour.h"

namespace game {

class MenuDoor : public engine::Behaviour {
    ENGINE_CLASS(MenuDoor)
public:
    std::string scene;  // the scene's name in the build list

    void open();
};

}  // namespace game
