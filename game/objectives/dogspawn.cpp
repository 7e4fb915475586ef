/*
 * Copies the template of the chosen dog to this object's position and rotation, remembers the copy
 * in dog and attaches it to Dogstartpositions if that is set.
 */
#include "game/objectives/dogspawn.h"

#include "engine/core/scene.h"
#include "game/frontend/menucontroller.h"
#include "game/gameplay/game_controller.h"

namespace game {

void dogspawn::Dog_Pawn() {
    engine::GameObject* original = entry(*this, "dogspawn.DogsPlayers", DogsPlayers, Menucontroller::Current_dog);
    if (!original) return;
    engine::GameObject& copy = scene().instantiate(*original, transform().position(), transform().rotation());
    // Every successful call makes another copy; spawned() then gives the newest one.
    dog = engine::weak(copy);
    if (Dogstartpositions) copy.set_parent(Dogstartpositions.get(), true);
}

ENGINE_REFLECT(dogspawn, engine::Behaviour) {
    r.field("DogsPlayers", &dogspawn::DogsPlayers)
        .field("Dogstartpositions", &dogspawn::Dogstartpositions)
        .required()
        .field("dog", &dogspawn::dog)
        .operation("Dog_Pawn", &dogspawn::Dog_Pawn);
}

}  // namespace game
