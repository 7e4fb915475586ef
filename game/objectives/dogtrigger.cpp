/*
 * Checks the tag of whatever the dog touches: one starts the game through the controller, the
 * other winds the level down in slow motion and completes it through a delayed call.
 */
#include "game/objectives/dogtrigger.h"

#include <string>

#include "engine/physics/collider.h"
#include "engine/time/clock.h"
#include "game/gameplay/game_controller.h"
#include "game/objectives/objective_helpers.h"

namespace game {

namespace {
constexpr const char* kMeetTruck = "kutta";
constexpr const char* kCompleteDog = "completeDog";
constexpr float kGoalScale = 0.5f;
}  // namespace

void dogtrigger::on_contact(engine::Collider& other) {
    const std::string& tag = other.game_object().tag;
    GameController* gc = GameController::gc.get();
    if (tag == kMeetTruck) {
        if (gc) gc->START_game();
        // Set even without a controller, since other code reads this shared flag.
        isgamestart = true;
    }
    if (tag == kCompleteDog) {
        stop_countdown(gc);
        if (gc) show(gc->Dogcanvas, false);
        engine::Time::set_scale(kGoalScale);
        // At half speed 0.8 seconds last 1.6 real ones. complete_level checks for a failure only
        // then, so a level lost during the wait is not completed.
        invoke("complete_func", 0.8f);
    }
}

void dogtrigger::complete_func() { complete_level(GameController::gc.get()); }

ENGINE_REFLECT(dogtrigger, engine::Behaviour) { r.operation("complete_func", &dogtrigger::complete_func); }

}  // namespace game
