#include "game/motion/waypoints.h"

#include "engine/platform/log.h"
#include "game/gameplay/game_controller.h"

namespace game {

void Waypoints::last_point_reached() {
    // num stays on the last point, so the follower stays there.
    if (!atonce) return;
    startfunc();
    atonce = false;
}

void Waypoints::startfunc() {
    if (GameController* controller = GameController::gc.get()) {
        controller->START_game();
        return;
    }
    engine::log::warning("'" + game_object().name + "': path ended with no level controller to start the game");
}

ENGINE_REFLECT(Waypoints, WaypointFollower) {}
ENGINE_REFLECT(Waypoints1, WaypointFollower) {}

}  // namespace game
