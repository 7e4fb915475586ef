/*
 * Rewrites three optional texts every frame from the controller's clock, the fixed reward per
 * level and the stored coin total.
 */
#include "game/gameplay/complete_summary.h"

#include <string>

#include "engine/prefs/prefs.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/rewards.h"
#include "game/state/pref_keys.h"

namespace game {

void CompleteSummary::frame() {
    const GameController* gc = GameController::gc.get();
    // Without a controller the time falls back to 0 and reads 00:00.
    if (engine::Text* t = time_text.get())
        t->text = "Time left  " + GameController::format_countdown(gc ? gc->Game_timing : 0.f);
    // The amount is the constant reward, not a difference between two totals.
    if (engine::Text* t = coins_text.get()) t->text = "Coins won  +" + std::to_string(kCoinsPerLevel);
    if (engine::Text* t = total_text.get())
        t->text = "Total  " + std::to_string(engine::prefs::get_int(keys::gamecoins));
}

ENGINE_REFLECT(CompleteSummary, engine::Behaviour) {
    r.field("time_text", &CompleteSummary::time_text)
        .field("coins_text", &CompleteSummary::coins_text)
        .field("total_text", &CompleteSummary::total_text);
}

}  // namespace game
