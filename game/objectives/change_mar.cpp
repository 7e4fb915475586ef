/*
 * Enables the object's renderer with material 0 in the first frame and swaps to material 1 on
 * contact with a "Player" collider. Nothing here swaps it back.
 */
#include "game/objectives/change_mar.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace game {

void ChangeMar::first_frame() {
    rend = engine::weak(game_object().get_component<engine::Renderer>());
    if (engine::Renderer* r = rend.get()) r->set_enabled(true);
    use_material(0);
}

void ChangeMar::on_contact(engine::Collider& other) {
    if (other.game_object().tag == "Player") use_material(1);
}

void ChangeMar::use_material(size_t index) {
    engine::Renderer* r = rend.get();
    // An index past the list keeps the current material.
    if (r && index < mat.size()) r->set_shared_material(mat[index]);
}

ENGINE_REFLECT(ChangeMar, engine::Behaviour) { r.field("mat", &ChangeMar::mat).field("rend", &ChangeMar::rend); }

}  // namespace game
