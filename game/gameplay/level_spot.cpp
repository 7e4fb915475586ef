/*
 * Copies the pose of the current level's spot to its own object once the scene has loaded.
 */
#include "game/gameplay/level_spot.h"

#include "game/frontend/menucontroller.h"
#include "game/gameplay/scene_refs.h"

namespace game {

void LevelSpot::scene_loaded() {
    // exact_entry has no fallback, so a missing entry never borrows level 1's spot.
    const engine::GameObject* spot = exact_entry(spots, Menucontroller::Current_level - 1);
    if (!spot) return;
    transform().set_position(spot->transform().position());
    transform().set_rotation(spot->transform().rotation());
}

ENGINE_REFLECT(LevelSpot, engine::Behaviour) { r.field("spots", &LevelSpot::spots); }

}  // namespace game
