/*
 * Slows bodies that fall into the water and throws up a splash where they went in. A contact
 * stores the body with its own drag in sinking_, raises the drag and starts the burst. After that
 * frame does two independent jobs: it moves the drops until their time is up, and it gives bodies
 * their drag back once they are clear of the water. spray_age_ is both clock and switch, and below
 * zero no burst runs.
 */
#include "game/objectives/water_splash.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/time/clock.h"

namespace game {

namespace {
constexpr float kOut = 2;  // how far over the water line a body counts as out of it (back on the road)
constexpr float kGravity = 9.81f;
constexpr float kRim = 1.6f;  // the drops leave the water this far round the body's centre
}  // namespace

bool WaterSplash::holds(const engine::Rigidbody& body) const {
    return std::any_of(sinking_.begin(), sinking_.end(), [&](const Sinking& s) { return s.body.get() == &body; });
}

void WaterSplash::on_contact(engine::Collider& other) {
    engine::Rigidbody* body = other.attached_rigidbody();
    // A body already listed must not be added twice: the second entry would save the water drag as
    // its own, and the body could leave the water with it.
    if (!body || body->is_kinematic() || holds(*body)) return;
    sinking_.push_back({engine::weak(*body), body->drag()});
    // The larger value wins, so a body with more drag than the water keeps it.
    body->set_drag(std::max(body->drag(), water_drag));
    const engine::Vec3 at = body->transform().position();
    // The splash sits at the height of this object, not at the depth the body has reached.
    burst({at.x, transform().position().y, at.z});
}

void WaterSplash::burst(const engine::Vec3& at) {
    if (engine::AudioSource* s = sound.get()) {
        s->transform().set_position(at);
        s->play();
    }
    if (engine::GameObject* drops = spray.get()) {
        drops->transform().set_position(at);
        drops->set_active(true);
        // There is one spray, so a new splash restarts a running one at the new place.
        spray_age_ = 0;
        throw_drops();
    }
}

// Each drop flies out and up on its own line, shrinking as it falls back.
void WaterSplash::throw_drops() {
    engine::GameObject* drops = spray.get();
    if (!drops) return;
    const size_t n = drops->child_count();
    const float t = spray_age_;
    for (size_t k = 0; k < n; ++k) {
        engine::GameObject* drop = drops->child(k);
        if (!drop) continue;
        // Spreads the drops evenly round the circle: 8 drops stand 45 degrees apart.
        const float angle = 6.2831853f * static_cast<float>(k) / static_cast<float>(std::max<size_t>(n, 1));
        // Outward speeds cycle through 3, 4.5 and 6 and upward ones through 6 and 8, so neighbours
        // do not fly alike.
        const float out = 3 + 1.5f * static_cast<float>(k % 3), up = 6 + 2 * static_cast<float>(k % 2);
        // A drop with upward speed 6 is back at the water after about 1.22 seconds; the clamp then
        // holds it there instead of letting it sink.
        const float y = std::max(up * t - 0.5f * kGravity * t * t, 0.f);
        const float r = kRim + out * t;  // from round the body, not inside it
        drop->transform().set_local_position({std::cos(angle) * r, y, std::sin(angle) * r});
        // The floor keeps the scale above zero. spray_seconds divides here, and its registered
        // range starts at 0.1.
        const float size = std::max(0.05f, 1.3f * (1 - t / spray_seconds));
        drop->transform().set_local_scale({size, size, size});
    }
}

void WaterSplash::frame() {
    if (spray_age_ >= 0) {
        spray_age_ += engine::Time::delta();
        if (spray_age_ < spray_seconds) {
            throw_drops();
        } else if (engine::GameObject* drops = spray.get()) {
            drops->set_active(false);
            spray_age_ = -1;
        }
    }
    const float line = transform().position().y;
    std::erase_if(sinking_, [&](Sinking& s) {
        engine::Rigidbody* body = s.body.get();
        if (!body) return true;
        // With the water at 3, a body gets its drag back from height 5 on; bobbing at the surface
        // does not release it.
        if (body->transform().position().y < line + kOut) return false;
        body->set_drag(s.own_drag);
        return true;
    });
}

ENGINE_REFLECT(WaterSplash, engine::Behaviour) {
    r.field("sound", &WaterSplash::sound)
        .field("spray", &WaterSplash::spray)
        .field("water_drag", &WaterSplash::water_drag)
        .range(engine::NumberRange::from(0, 100))
        .field("spray_seconds", &WaterSplash::spray_seconds)
        .range(engine::NumberRange::from(0.1, 10));
}

}  // namespace game
