/*
 * Gives UI buttons registered operations to call. closeRewarded passes the press on to the level
 * controller, if there is one, while planessetting keeps no state of its own and just shows or
 * hides planes.
 */
#include "game/objectives/panel_buttons.h"

#include "game/gameplay/game_controller.h"

namespace game {

void closeRewarded::Close_panel() {
    if (GameController* gc = GameController::gc.get()) gc->Rewarded_close();
}

void planessetting::openPlanes() { show(planes, true); }

void planessetting::close() { show(planes, false); }

ENGINE_REFLECT(closeRewarded, engine::Behaviour) { r.operation("Close_panel", &closeRewarded::Close_panel); }
ENGINE_REFLECT(planessetting, engine::Behaviour) {
    r.field("planes", &planessetting::planes)
        .required()
        .operation("openPlanes", &planessetting::openPlanes)
        .operation("close", &planessetting::close);
}

}  // namespace game
