#pragma once
// Small pieces the menu's commands share: the coin total and its texts, stored indexes.
#include <cstddef>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game::menu {

// The stored "gamecoins".
int coins();
// Writes the coin total into a coin text, as a plain decimal number.
void show_coins(const engine::Ref<engine::Text>& text);
// One step through `count` items, wrapping at both ends.
int wrap_step(int index, int step, std::size_t count);
// The picture of a paint swatch, whose colour is the paint.
const engine::Image* swatch_image(const engine::Button& swatch);

}  // namespace game::menu
