/*
 * Ties pausing to the level controller's pausable state: frame turns a loss of attention into the
 * same command the button sends, and late_frame sets the button's visibility.
 */
#include "game/gameplay/pause_control.h"

#include "engine/input/input.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/scene_refs.h"

namespace game {

namespace {
constexpr const char* kPause = "Pause";

// The player's attention went elsewhere this frame.
bool looked_away(const engine::Input& in) {
    using C = engine::Input::WindowChange;
    for (C change : in.window_changes())
        if (change == C::FocusLost || change == C::Minimized) return true;
    return in.gamepad_lost();
}
}  // namespace

void PauseControl::frame() {
    GameController* controller = GameController::gc.get();
    // pausable is checked first, so looking away with a panel already up sends no second pause.
    if (controller && controller->pausable() && looked_away(engine::Input::get())) controller->game_Buttons(kPause);
}

void PauseControl::late_frame() {
    const GameController* controller = GameController::gc.get();
    // Without a controller the button is hidden.
    show(button, controller && controller->pausable());
}

ENGINE_REFLECT(PauseControl, engine::Behaviour) { r.field("button", &PauseControl::button).required(); }

}  // namespace game
