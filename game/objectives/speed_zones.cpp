/*
 * Two zones that act on contact with a "Player" object. driftrotation makes it light and fast,
 * pushes and spins it and speeds up game time; playernormal puts mass, speed and time scale back.
 * Nothing here reacts to leaving a zone, so the drift values last until playernormal or other code
 * sets them again.
 */
#include "game/objectives/speed_zones.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/time/clock.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/gameplay/truck_handling.h"

namespace game {

namespace {
constexpr const char* kPlayerTag = "Player";

constexpr float kDriftMass = 30;
constexpr float kDriftPush = 300;
const engine::Vec3 kDriftSpin{0, 0, 360};
constexpr float kDriftSpeed = 400;
constexpr float kDriftScale = 1.5f;

constexpr float kNormalMass = 1400;
constexpr float kNormalSpeed = 250;

// The truck's body and vehicle sit on the object of its "Player" collider.
void set_speed(engine::GameObject& truck, float speed) {
    if (auto* vehicle = truck.get_component<engine::VehicleController>()) vehicle->speed = speed;
}
}  // namespace

void driftrotation::on_contact(engine::Collider& other) {
    engine::GameObject& truck = other.game_object();
    if (truck.tag != kPlayerTag) return;
    if (auto* body = truck.get_component<engine::Rigidbody>()) {
        // The mass drops first, so the body is already light when it is pushed and spun.
        body->set_mass(kDriftMass);
        // The push follows the zone's own forward direction, not the truck's; with a delta of 0.02
        // its size is 6.
        body->add_force(transform().forward() * kDriftPush * engine::Time::delta(), engine::ForceMode::Force);
        body->add_torque(kDriftSpin, engine::ForceMode::Impulse);
    }
    set_speed(truck, kDriftSpeed);
    // Affects all scaled time, not just the truck: one real second becomes 1.5 game seconds.
    engine::Time::set_scale(kDriftScale);
}

void playernormal::on_contact(engine::Collider& other) {
    engine::GameObject& truck = other.game_object();
    if (truck.tag != kPlayerTag) return;
    // A truck of the garage gets its own weight and speed back; any other the standard ones.
    const auto* own = truck.get_component<TruckHandling>();
    // Without a TruckHandling the mass becomes 1400 and the speed 250.
    if (auto* body = truck.get_component<engine::Rigidbody>()) body->set_mass(own ? own->mass : kNormalMass);
    set_speed(truck, own ? own->speed : kNormalSpeed);
    engine::Time::set_scale(1);
    engine::log::debug("normal");
}

ENGINE_REFLECT(driftrotation, engine::Behaviour) {}
ENGINE_REFLECT(playernormal, engine::Behaviour) {}

}  // namespace game
