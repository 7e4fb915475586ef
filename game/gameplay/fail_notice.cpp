// What the offer and the fail panel tell the player of a failure: why the level was lost, and
// whether the video of the continue can play at all.
#include "engine/platform/system.h"
#include "game/gameplay/game_controller.h"

namespace game {

void GameController::record_fail_reason(const std::string& reason) {
    if (end_panel_shown(true)) return;  // a failure already shows: its first reason stays
    fail_reason_ = reason;
}

void GameController::show_fail_notice() {
    for (const auto& line : fail_reason_texts)
        if (engine::Text* text = line.get()) text->text = fail_reason_;
    fail_reason_.clear();
    // The continue's video needs a connection; say so before the player reaches for it.
    const bool online = engine::system::internet_reachable();
    for (const auto& mark : offline_marks) show(mark, !online);
    for (const auto& mark : online_marks) show(mark, online);
}

}  // namespace game
