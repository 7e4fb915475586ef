/*
 * Loads whichever scene its `scene` field names, so one class serves several buttons.
 */
#include "game/stagemenu/menu_door.h"

#include "engine/core/engine.h"

namespace game {

void MenuDoor::open() { engine::Engine::get().scenes().load(scene); }

ENGINE_REFLECT(MenuDoor, engine::Behaviour) {
    r.field("scene", &MenuDoor::scene);
    r.operation("open", &MenuDoor::open);
}

}  // namespace game
