/*
 * Turns objects about their own axes every frame: the frame methods hand a rate and an axis to
 * spin, which scales the rate by the frame's game time, so the speed does not depend on the frame
 * rate. The rates are constants except in Turntable, where rate is a registered field.
 */
#include "game/motion/spinners.h"

#include "engine/core/transform.h"
#include "engine/time/clock.h"

namespace game {

namespace {
constexpr engine::Vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

// Turns about an own axis by a rate in degrees per second of game time.
void spin(engine::Transform& t, float degrees_per_second, const engine::Vec3& own_axis) {
    // At 1500 degrees per second a frame of 0.02 seconds turns the object by 30 degrees.
    t.rotate_local(degrees_per_second * engine::Time::delta(), own_axis);
}
}  // namespace

void rotatescript::frame() { spin(transform(), -10, kZ); }
void rotatescript1::frame() { spin(transform(), -4000, kZ); }
void rotatescript2::frame() { spin(transform(), 1500, kY); }
void rotatescript3::frame() { spin(transform(), 100, kX); }

void Turntable::frame() { spin(transform(), rate, kY); }

void RotateFlareHolder::frame() {
    // Turns about different axes do not commute, so reordering these calls changes the tumble.
    spin(transform(), -60, kY);
    spin(transform(), -30, kX);
    spin(transform(), -12, kZ);
}

ENGINE_REFLECT(rotatescript, engine::Behaviour) {}
ENGINE_REFLECT(rotatescript1, engine::Behaviour) {}
ENGINE_REFLECT(rotatescript2, engine::Behaviour) {}
ENGINE_REFLECT(rotatescript3, engine::Behaviour) {}
ENGINE_REFLECT(RotateFlareHolder, engine::Behaviour) {}
ENGINE_REFLECT(Turntable, engine::Behaviour) {
    r.field("rate", &Turntable::rate).range(engine::NumberRange::within(360));
}
ENGINE_REFLECT(playersmootroutation, engine::Behaviour) {}

}  // namespace game
