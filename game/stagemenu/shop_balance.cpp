/*
 * Rewrites a text line every frame from the stored score and ownership, so a purchase shows
 * without any call from the shop.
 */
#include "game/stagemenu/shop_balance.h"

#include "engine/prefs/prefs.h"
#include "game/stagemenu/truck_selection.h"
#include "game/state/pref_keys.h"

namespace game {

std::string ShopBalance::says(int truck, int score) {
    // Ownership comes first, as the score no longer matters then. Otherwise truck 2 with a score
    // of 1200 reads "300 more needed".
    if (truck_selection::owned(truck)) return "Yours: DRIVE it from its card";
    const int needed = truck_selection::required_score(truck);
    const std::string have = "Your score " + std::to_string(score);
    if (score >= needed) return have + ": enough to buy";
    return have + ": " + std::to_string(needed - score) + " more needed";
}

void ShopBalance::frame() {
    if (engine::Text* text = line.get()) text->text = says(truck, engine::prefs::get_int(keys::totalScore));
}

ENGINE_REFLECT(ShopBalance, engine::Behaviour) {
    // Truck 6 has no price: required_score would give 0 for it.
    r.field("truck", &ShopBalance::truck)
        .range(engine::NumberRange::from(1, 5))
        .field("line", &ShopBalance::line);
}

}  // namespace game
