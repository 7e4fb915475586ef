/*
 * Picks dogs by the index chosen in the menu: the first frame shows the opening dog, and DoGCam
 * later hands over according to the current level. Without a level controller DoGCam changes
 * nothing.
 */
#include "game/objectives/dogcamoff.h"

#include "game/frontend/menucontroller.h"
#include "game/gameplay/game_controller.h"
#include "game/objectives/objective_helpers.h"

namespace game {

void dogcamoff::first_frame() { show(entry(*this, "dogcamoff.dogs", dogs, Menucontroller::Current_dog), true); }

void dogcamoff::DoGCam() {
    GameController* gc = GameController::gc.get();
    if (!gc) return;
    const int dog = Menucontroller::Current_dog;
    switch (Menucontroller::Current_level) {
        case 1:
            show(entry(*this, "GameController.playerDog", gc->playerDog, dog), true);
            show(gc->Dogcanvas, true);
            break;
        case 2:
            // Level 2 continues with a child of the opening dog, so the controller's own dog is
            // hidden, where level 1 shows it.
            show(entry(*this, "GameController.playerDog", gc->playerDog, dog), false);
            if (engine::GameObject* opening = entry(*this, "dogcamoff.dogs", dogs, dog)) show(opening->child(1), true);
            show(gc->Dogcanvas, true);
            break;
        // Other levels have no hand-over, and the dog controls are left as they are.
        default: break;
    }
}

ENGINE_REFLECT(dogcamoff, engine::Behaviour) {
    r.field("dogs", &dogcamoff::dogs).operation("DoGCam", &dogcamoff::DoGCam);
}

}  // namespace game
