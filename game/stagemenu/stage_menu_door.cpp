/*
 * Loads the stage menu scene when the registered open operation is called.
 */
#include "game/stagemenu/stage_menu_door.h"

#include "engine/core/engine.h"

namespace game {

void StageMenuDoor::open() { engine::Engine::get().scenes().load(kStageMenuScene); }

ENGINE_REFLECT(StageMenuDoor, engine::Behaviour) { r.operation("open", &StageMenuDoor::open); }

}  // namespace game
