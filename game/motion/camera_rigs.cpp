/*
 * Each rig turns its own object towards a target every frame through the shared face helpers,
 * which leave the rotation alone when the target is null. The rigs differ in where the target
 * comes from: a scene reference, a tag lookup at the first frame, or an indexed list.
 */
#include "game/motion/camera_rigs.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/world_limits.h"
#include "engine/platform/log.h"
#include "engine/time/clock.h"

namespace game {

namespace {
constexpr const char* kPlayerTag = "Player";
constexpr float kCircleSpeed = 2;  // units per second along the own right axis

// Targets are weak: one whose object is gone is skipped.
void face(engine::Transform& self, const engine::Transform* target) {
    if (target) self.look_at(target->position());
}
void face(engine::Transform& self, const engine::GameObject* target) {
    if (target) self.look_at(target->transform().position());
}
}  // namespace

void camraRoutatiuon::frame() {
    // The step is along the object's own right axis, and facing the target afterwards turns that
    // axis for the next frame; without the turn the path would be a straight line.
    transform().translate_local({kCircleSpeed * engine::Time::delta(), 0, 0});
    face(transform(), target.get());
}

void lootatcar::first_frame() {
    // The lookup happens once, so an object tagged later is not picked up.
    engine::GameObject* player = engine::Engine::get().scenes().find_with_tag(kPlayerTag);
    if (!player) {
        engine::log::warning("'" + game_object().name + "': no object tagged \"" + kPlayerTag + "\" to look at");
        return;
    }
    target = engine::weak(player->transform());
}

void lootatcar::frame() { face(transform(), target.get()); }

void camera_look::frame() { face(transform(), target.get()); }

void ArrowDirection::frame() {
    if (i < 0 || i >= static_cast<int>(target.size())) return;
    face(transform(), target[i].get());
}

ENGINE_REFLECT(camraRoutatiuon, engine::Behaviour) { r.field("target", &camraRoutatiuon::target); }
ENGINE_REFLECT(lootatcar, engine::Behaviour) { r.field("target", &lootatcar::target); }
ENGINE_REFLECT(camera_look, engine::Behaviour) { r.field("target", &camera_look::target); }
ENGINE_REFLECT(ArrowDirection, engine::Behaviour) {
    r.field("target", &ArrowDirection::target)
        .field("i", &ArrowDirection::i)
        .range(engine::NumberRange::from(0, engine::limits::kCount));
}

}  // namespace game
