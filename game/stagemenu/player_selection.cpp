/*
 * Looks up the painted object by name, keeps a weak reference to its renderer, and applies the
 * stored choice.
 */
#include "game/stagemenu/player_selection.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "game/state/pref_keys.h"

namespace game {

namespace {
constexpr const char* kPaintedObject = "Dog";
}

void player_selection::first_frame() {
    engine::GameObject* target = engine::Engine::get().scenes().find(kPaintedObject);
    // A missing object or renderer leaves the reference empty, and texture() then returns early.
    renderer = engine::weak(target ? target->get_component<engine::Renderer>() : nullptr);
    texture();
}

// Only the renderer's own copy of its material changes; other objects sharing it keep theirs.
void player_selection::texture() {
    engine::Renderer* target = renderer.get();
    const int selected = engine::prefs::get_int(keys::truckSelected);
    // Choice 3 uses entry 2. The shop can also store 5 or 6; these, like 0, leave the paint
    // unchanged.
    if (!target || selected < 1 || selected > static_cast<int>(myTextures.size()) || selected > 4) return;
    target->material().main_texture = myTextures[static_cast<size_t>(selected - 1)];
}

ENGINE_REFLECT(player_selection, engine::Behaviour) {
    r.field("myTextures", &player_selection::myTextures).operation("texture", &player_selection::texture);
}

}  // namespace game
