#include "game/gameplay/pause_control.h"

#include "game/gameplay/game_controller.h"
#include "game/gameplay/scene_refs.h"

namespace game {

void PauseControl::late_frame() {
    const GameController* controller = GameController::gc.get();
    show(button, controller && controller->pausable());
}

ENGINE_REFLECT(PauseControl, engine::Behaviour) { r.field("button", &PauseControl::button).required(); }

}  // namespace game
