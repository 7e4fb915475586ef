#include "game/gameplay/game_controller.h"

namespace game {

void GameController::START_game() {}

ENGINE_REFLECT(GameController, engine::Behaviour) { r.operation("START_game", &GameController::START_game); }

}  // namespace game
