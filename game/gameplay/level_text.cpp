/*
 * Picks the line by the current level number and writes it into the text component on the same
 * object, both on activation and at the first frame.
 */
#include "game/gameplay/level_text.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/frontend/menucontroller.h"

namespace game {

void LevelText::first_frame() { write_line(); }

void LevelText::activity_changed(bool active) {
    engine::Behaviour::activity_changed(active);
    if (active) write_line();
}

void LevelText::write_line() {
    const int index = Menucontroller::Current_level - 1;
    auto* text = game_object().get_component<engine::Text>();
    if (!text || index < 0 || index >= static_cast<int>(lines.size())) return;
    text->text = lines[static_cast<size_t>(index)];
    // The flag is compared first, so the backing is switched only when it has to change.
    if (backing && backing->active_self() == text->text.empty()) backing->set_active(!text->text.empty());
}

ENGINE_REFLECT(LevelText, engine::Behaviour) {
    r.field("lines", &LevelText::lines).field("backing", &LevelText::backing);
}

}  // namespace game
