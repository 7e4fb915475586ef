/*
 * Reads the stored coin total and writes it into texts, steps list indexes, and finds the image
 * that carries a swatch's colour.
 */
#include "game/frontend/menu_helpers.h"

#include <string>

#include "engine/prefs/prefs.h"
#include "game/state/pref_keys.h"

namespace game::menu {

int coins() { return engine::prefs::get_int(keys::gamecoins); }

void show_coins(const engine::Ref<engine::Text>& text) {
    if (engine::Text* t = text.get()) t->text = std::to_string(coins());
}

int wrap_step(int index, int step, std::size_t count) {
    const int n = static_cast<int>(count);
    if (n <= 0) return 0;
    index += step;
    // Passing an end lands on the opposite end: with 4 items, 3 + 1 gives 0 and 0 - 1 gives 3.
    if (index > n - 1) index = 0;
    if (index < 0) index = n - 1;
    return index;
}

const engine::Image* swatch_image(const engine::Button& swatch) {
    if (swatch.image) return swatch.image.get();
    return swatch.game_object().get_component<engine::Image>();
}

}  // namespace game::menu
