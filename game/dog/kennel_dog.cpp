/*
 * Looks up the chosen breed once, on the first frame, and sets each entry to shown or hidden; a
 * later change of choice is not followed.
 */
#include "game/dog/kennel_dog.h"

#include "game/frontend/menucontroller.h"
#include "game/gameplay/scene_refs.h"

namespace game {

void KennelDog::first_frame() {
    const engine::GameObject* chosen = entry(*this, "KennelDog.breeds", breeds, Menucontroller::Current_dog);
    for (const auto& breed : breeds) show(breed, breed.get() == chosen);
}

ENGINE_REFLECT(KennelDog, engine::Behaviour) { r.field("breeds", &KennelDog::breeds); }

}  // namespace game
