#include "game/motion/wheel_spin.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"
#include "engine/core/world_limits.h"

namespace game {

namespace {
// Further than any car rolls in a frame: the car was put somewhere, it did not drive there.
constexpr float kJump = 20;
constexpr float kTurn = 6.2831853f;
}  // namespace

void WheelSpin::first_frame() { last_ = transform().position(); }

void WheelSpin::late_frame() {
    const engine::Vec3 now = transform().position(), moved = now - last_;
    last_ = now;
    if (radius <= 0 || glm::length(moved) > kJump) return;
    // Rolling forward turns the top of each wheel towards the nose: +z about +x.
    turned_ = std::fmod(turned_ + glm::dot(moved, transform().forward()) / radius, kTurn);
    const engine::Quat spin = glm::angleAxis(turned_, engine::Vec3(1, 0, 0));
    for (const auto& wheel : wheels)
        if (engine::GameObject* w = wheel.get()) w->transform().set_local_rotation(spin);
}

ENGINE_REFLECT(WheelSpin, engine::Behaviour) {
    r.field("wheels", &WheelSpin::wheels)
        .field("radius", &WheelSpin::radius)
        .range(engine::NumberRange::positive(engine::limits::kVehiclePart));
}

}  // namespace game
