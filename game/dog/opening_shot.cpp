/*
 * Moves its object from its starting pose to that of `to`, then runs the end actions once and
 * hides the listed objects. The start is recorded in first_frame, which has to run before frame
 * can blend from it. A second, separate behaviour hides its own object once the game controller's
 * starttime is set.
 */
#include "game/dog/opening_shot.h"

#include <algorithm>

#include "engine/core/world_limits.h"
#include "engine/platform/log.h"
#include "engine/time/clock.h"
#include "game/gameplay/game_controller.h"

namespace game {

void OpeningShot::first_frame() {
    from_position_ = transform().position();
    from_rotation_ = transform().rotation();
}

void OpeningShot::frame() {
    if (finished_) return;
    elapsed_ += engine::Time::delta();
    const float t = seconds > 0 ? std::clamp(elapsed_ / seconds, 0.f, 1.f) : 1.f;
    // Eases in and out: a quarter of the time covers about 0.16 of the way, half the time exactly
    // half.
    const float eased = t * t * (3 - 2 * t);
    if (engine::Transform* end = to.get()) {
        const engine::Vec3 at = glm::mix(from_position_, end->position(), eased);
        transform().set_position(at);
        // While moving, the object faces `look` if there is one; at t = 1 the other branch
        // applies, so the shot ends exactly on the rotation of `to`.
        if (engine::Transform* focus = look.get(); focus && t < 1)
            transform().set_rotation(engine::look_rotation(focus->position() - at));
        else
            transform().set_rotation(glm::slerp(from_rotation_, end->rotation(), eased));
    }
    if (t >= 1) finish();
}

// Reached even when `to` is empty. An action that fails is logged and the rest still run; hiding
// comes last, so it overrides an action that shows a listed object.
void OpeningShot::finish() {
    finished_ = true;
    for (const engine::ButtonBinding& b : on_end)
        if (std::string error = b.invoke(); !error.empty()) engine::log::warning("opening: " + error);
    for (const auto& obj : hide_at_end)
        if (obj) obj->set_active(false);
}

void HideWhenDriving::frame() {
    const GameController* gc = GameController::gc.get();
    if (gc && gc->starttime) game_object().set_active(false);
}

ENGINE_REFLECT(OpeningShot, engine::Behaviour) {
    r.field("to", &OpeningShot::to)
        .field("look", &OpeningShot::look)
        .field("seconds", &OpeningShot::seconds)
        .range(engine::NumberRange::positive(engine::limits::kSeconds))
        .field("on_end", &OpeningShot::on_end)
        .field("hide_at_end", &OpeningShot::hide_at_end);
}

ENGINE_REFLECT(HideWhenDriving, engine::Behaviour) {}

}  // namespace game
