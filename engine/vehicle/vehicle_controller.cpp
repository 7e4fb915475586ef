/*
 * Drives a Bullet raycast vehicle on the Rigidbody of the same object. Activation only hooks the
 * component into the physics world; before each substep bind() makes or checks the Bullet vehicle,
 * and drive() turns the driving actions into engine force, brake impulse, steering and tyre grip.
 * After the step the visible wheels take their poses from Bullet. The Bullet vehicle keeps a raw
 * pointer to the chassis body, so bt_ and chassis_ are dropped together and rebuilt when the body
 * changes. Wheel layout and suspension fields are read only at that build, while speeds, steering
 * and grip are read every substep.
 */
#include "engine/vehicle/vehicle_controller.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world_limits.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/solid_ray.h"

namespace engine {

using namespace physics_detail;

namespace {
// What the vehicle's numbers may be.
constexpr double kMaxSpeedScale = 10;
constexpr double kMaxAcceleration = 1000;  // m/s^2
constexpr double kMaxStiffness = 10000, kMaxDamping = 1000, kMaxFrictionSlip = 10000, kMaxRollInfluence = 10;
}  // namespace

ENGINE_REFLECT(VehicleController, engine::Component) {
    using engine::limits::kVehiclePart;
    // handbrake_grip stays within 0 to 1 because drive() multiplies friction_slip by it, so the
    // handbrake can lower the rear grip but never raise it.
    r.field("speed", &VehicleController::speed)
        .range(NumberRange::up_to(kMaxSpeedValue))
        .field("speed_scale", &VehicleController::speed_scale)
        .range(NumberRange::up_to(kMaxSpeedScale))
        .field("acceleration", &VehicleController::acceleration)
        .range(NumberRange::up_to(kMaxAcceleration))
        .field("brake_deceleration", &VehicleController::brake_deceleration)
        .range(NumberRange::up_to(kMaxAcceleration))
        .field("reverse_speed", &VehicleController::reverse_speed)
        .range(NumberRange::up_to(limits::kSpeed))
        .field("max_steer_angle", &VehicleController::max_steer_angle)
        .range(NumberRange::from(0, 90))
        .field("top_speed_steer_angle", &VehicleController::top_speed_steer_angle)
        .range(NumberRange::from(0, 90))
        .field("steer_speed", &VehicleController::steer_speed)
        .range(NumberRange::up_to(limits::kTurnRate))
        .field("half_track", &VehicleController::half_track)
        .range(NumberRange::positive(kVehiclePart))
        .field("front_axle", &VehicleController::front_axle)
        .range(NumberRange::within(kVehiclePart))
        .field("rear_axle", &VehicleController::rear_axle)
        .range(NumberRange::within(kVehiclePart))
        .field("mount_height", &VehicleController::mount_height)
        .range(NumberRange::within(kVehiclePart))
        .field("wheel_radius", &VehicleController::wheel_radius)
        .range(NumberRange::positive(kVehiclePart))
        .field("suspension_rest_length", &VehicleController::suspension_rest_length)
        .range(NumberRange::positive(kVehiclePart))
        .field("suspension_stiffness", &VehicleController::suspension_stiffness)
        .range(NumberRange::up_to(kMaxStiffness))
        .field("suspension_damping", &VehicleController::suspension_damping)
        .range(NumberRange::up_to(kMaxDamping))
        .field("suspension_compression", &VehicleController::suspension_compression)
        .range(NumberRange::up_to(kMaxDamping))
        .field("friction_slip", &VehicleController::friction_slip)
        .range(NumberRange::up_to(kMaxFrictionSlip))
        .field("handbrake_grip", &VehicleController::handbrake_grip)
        .range(NumberRange::from(0, 1))
        .field("handbrake_turn", &VehicleController::handbrake_turn)
        .range(NumberRange::up_to(limits::kTurnRate * 10))
        .field("roll_influence", &VehicleController::roll_influence)
        .range(NumberRange::up_to(kMaxRollInfluence))
        .field("wheels", &VehicleController::wheels);
}

namespace {

constexpr int kWheels = VehicleController::kWheelCount;
constexpr float kCoastDeceleration = 0.4f;  // rolling resistance with no pedal down
// Multiplies brake_deceleration for the handbraked rear wheels: 14 x 1.5 = 21 m/s^2 with the
// default.
constexpr float kHandbrakeFactor = 1.5f;

// Wheel rays meet solid ground only: not trigger volumes, not the vehicle's own parts.
class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(btCollisionWorld& world, const GameObject& self) : world_(world), self_(self) {}

    // Bullet takes a non-null result as ground under the wheel and null as a wheel in the air. The
    // fraction runs from 0 at the mount to 1 at the end of the ray and gives the spring length.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        SolidRay ray(from, to, &self_);
        world_.rayTest(from, to, ray);
        if (!ray.hasHit()) return nullptr;
        result.m_hitPointInWorld = ray.m_hitPointWorld;
        result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
        result.m_distFraction = ray.m_closestHitFraction;
        return const_cast<btCollisionObject*>(ray.m_collisionObject);
    }

private:
    btCollisionWorld& world_;
    const GameObject& self_;
};

}  // namespace

// The vehicle holds a raw pointer to the raycaster. Members are destroyed in reverse order, so the
// vehicle goes first; keep the raycaster declared above it.
struct VehicleController::Bullet {
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
};

// Defined here because the unique_ptr member needs the complete Bullet type, which the header only
// declares.
VehicleController::VehicleController() = default;

VehicleController::~VehicleController() { unbind(); }

// The Rigidbody need not be in the world yet: the vehicle itself is made by bind() at the first
// substep that finds it there.
void VehicleController::activity_changed(bool active) {
    Listed::activity_changed(active);
    if (active) {
        world_ = &scene().extension<PhysicsWorld>();
        world_->add_hook(*this);
    } else {
        unbind();
    }
}

void VehicleController::detaching() {
    Listed::detaching();
    unbind();
}

// Forgets the world without remove_hook(), so a later unbind() finds world_ null and leaves the
// closed world alone.
void VehicleController::world_closing() {
    bt_.reset();
    chassis_ = nullptr;
    world_ = nullptr;
}

// Runs on deactivation, on detaching and again in the destructor; a repeated call finds world_
// null and has nothing left to release.
void VehicleController::unbind() {
    if (world_) world_->remove_hook(*this);
    world_ = nullptr;
    bt_.reset();
    chassis_ = nullptr;
    body_.reset();
}

// Returns true only when a Bullet vehicle stands on the current, in-world body. It runs every
// substep, so the usual case is one address comparison and two checks.
bool VehicleController::bind() {
    Rigidbody* rb = body_.get();
    // Comparing the body's address catches both a replaced Rigidbody and a Bullet body made anew
    // inside the same one. Before the first build chassis_ is null, so the component is looked up
    // again each substep until one is usable.
    if (!rb || &rb->bt_body() != chassis_) {
        bt_.reset();
        chassis_ = nullptr;
        rb = game_object().get_component<Rigidbody>();
        body_ = weak(rb);
    }
    // A body out of the world skips the substep but keeps a vehicle already built on it.
    if (!rb || !rb->in_world()) return false;
    if (bt_) return true;

    rb->set_sleeping_allowed(false);  // a parked car must still answer the pedal
    chassis_ = &rb->bt_body();
    bt_ = std::make_unique<Bullet>();
    bt_->raycaster = std::make_unique<WheelRaycaster>(world_->dynamics(), game_object());
    btRaycastVehicle::btVehicleTuning tuning;
    bt_->vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis_, bt_->raycaster.get());
    // Axis indices for right, up and forward: x, y and z.
    bt_->vehicle->setCoordinateSystem(0, 1, 2);

    // Mount points are in the body's frame, whose origin is the centre of mass.
    const Vec3 com = rb->center_of_mass() * world_scale(game_object());
    // The order is fixed: indices 0 and 1 are the steered front wheels, 2 and 3 the handbraked
    // rear ones. With the default mount height 0.5 and a centre of mass at y = -0.5, a mount lies
    // at 0.5 + 0.5 = 1.0 in the body's frame.
    const Vec3 mounts[kWheels] = {{-half_track, mount_height, front_axle},
                                  {half_track, mount_height, front_axle},
                                  {-half_track, mount_height, rear_axle},
                                  {half_track, mount_height, rear_axle}};
    for (int i = 0; i < kWheels; ++i) {
        // Each ray runs straight down from its mount for the rest length plus the radius, 0.35 +
        // 0.45 = 0.8 by default.
        btWheelInfo& w = bt_->vehicle->addWheel(to_bt(mounts[i] - com), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                suspension_rest_length, wheel_radius, tuning, i < 2);
        w.m_suspensionStiffness = suspension_stiffness;
        w.m_wheelsDampingRelaxation = suspension_damping;
        w.m_wheelsDampingCompression = suspension_compression;
        w.m_frictionSlip = friction_slip;
        w.m_rollInfluence = roll_influence;
        // Bullet wants centimetres here: 0.35 becomes 35. Travel equal to the rest length lets the
        // spring move between 0 and twice that length.
        w.m_maxSuspensionTravelCm = suspension_rest_length * 100;
        w.m_maxSuspensionForce = 1e9f;  // the suspension force already scales with the mass
    }
    bt_->vehicle->resetSuspension();
    return true;
}

// Sideways sliding does not count: 10 m/s at 60 degrees to the forward axis reads as 5. Before the
// first bind() there is no body and the result is 0.
float VehicleController::forward_speed() const {
    const Rigidbody* rb = body_.get();
    if (!rb) return 0;
    return glm::dot(rb->velocity(), transform().forward());
}

bool VehicleController::wheel_on_ground(int wheel) const { return wheel_state(wheel).grounded; }

// An index outside 0 to 3, or a vehicle not built yet, gives the default state rather than
// reaching into Bullet's wheel array.
WheelState VehicleController::wheel_state(int wheel) const {
    WheelState out;
    if (!bt_ || wheel < 0 || wheel >= kWheels) return out;
    const btWheelInfo& w = bt_->vehicle->getWheelInfo(wheel);
    out.grounded = w.m_raycastInfo.m_isInContact;
    // Bullet scales the grip down from 1 when the tyre's impulse passes its friction limit.
    out.grip = static_cast<float>(w.m_skidInfo);
    // A wheel in the air is not skidding, whatever grip value it still holds.
    out.skidding = out.grounded && out.grip < 1;
    out.steering = glm::degrees(static_cast<float>(w.m_steering));
    out.suspension = static_cast<float>(w.m_raycastInfo.m_suspensionLength);
    return out;
}

// When the substep is skipped, actions_ is not read again, so last_actions() keeps its previous
// value.
void VehicleController::before_substep(float dt) {
    if (!bind()) return;
    Rigidbody& rb = *body_;
    if (rb.is_kinematic() || rb.mass() <= 0) return;  // frozen: the wheels wait
    drive(dt);
}

void VehicleController::drive(float dt) {
    btRaycastVehicle& v = *bt_->vehicle;
    Rigidbody& rb = *body_;
    actions_ = Driving::current().read();

    // The floor keeps the divisions by top defined when speed or speed_scale is 0.
    const float top = std::max(top_speed(), 0.1f);
    const float fwd = forward_speed();
    const float mass = rb.mass();
    // Brake values are the largest impulse per wheel and substep.
    const auto brake_for = [&](float deceleration) { return mass * deceleration * dt / kWheels; };

    float engine = 0;  // total force
    // For a mass of 1000 and a substep of 1/60 s, full brake is 1000 x 14 / 60 / 4, about 58 per
    // wheel; the four together take about 0.23 m/s off the speed.
    float brake = actions_.brake * brake_for(brake_deceleration);
    if (actions_.throttle > 0) {
        // Throttle against the motion brakes first. The 0.5 margin hands over to the engine just
        // before standstill, and the stronger of pedal and throttle braking wins; they do not add
        // up.
        if (fwd < -0.5f) {
            brake = std::max(brake, actions_.throttle * brake_for(brake_deceleration));
        } else {
            // Full pull far below the top speed, fading to nothing at it.
            const float fade = std::clamp((top - fwd) / (0.15f * top), 0.f, 1.f);
            // With a top speed of 25 the fade is 1 up to 21.25, 0.5 at 23.125 and 0 from 25 on.
            engine = actions_.throttle * mass * acceleration * fade;
        }
    } else if (actions_.throttle < 0) {
        if (fwd > 0.5f) {
            brake = std::max(brake, -actions_.throttle * brake_for(brake_deceleration));
        } else {
            // fwd is negative in reverse: with reverse_speed 8 the pull fades from about -6.8 to
            // nothing at -8. The added 0.01 keeps the divisor above zero when reverse_speed is 0.
            const float fade = std::clamp((reverse_speed + fwd) / (0.15f * reverse_speed + 0.01f), 0.f, 1.f);
            engine = actions_.throttle * mass * acceleration * 0.6f * fade;
        }
    } else if (brake == 0) {
        brake = brake_for(kCoastDeceleration);
    }

    // Steering narrows with speed, and the wheels turn at a finite rate.
    const float t = std::clamp(std::abs(fwd) / top, 0.f, 1.f);
    // With the defaults the lock is 32 degrees at rest, 20.5 at half the top speed and 9 at top
    // speed, the same in reverse.
    const float lock = max_steer_angle + (top_speed_steer_angle - max_steer_angle) * t;
    const float target = actions_.steer * lock;
    const float step = steer_speed * dt;
    // At 150 degrees per second a 1/60 s substep moves the wheels at most 2.5 degrees, so full
    // lock from straight takes 13 substeps. Centring obeys the same limit.
    steering_ += std::clamp(target - steering_, -step, step);

    for (int i = 0; i < kWheels; ++i) {
        // The force is a total, so each wheel gets a quarter; any braking cuts the drive.
        v.applyEngineForce(brake > 0 ? 0 : engine / kWheels, i);
        const bool rear = i >= 2;
        const float hand = actions_.handbrake && rear ? brake_for(brake_deceleration * kHandbrakeFactor) : 0;
        v.setBrake(std::max(brake, hand), i);
        // The handbrake cuts the drive at the rear only, so the front wheels can still pull.
        if (hand > 0) v.applyEngineForce(0, i);
        // Written for every wheel each substep, so full grip returns once the handbrake is
        // released. By default the held rear drops from 2 to 0.6.
        v.getWheelInfo(i).m_frictionSlip = hand > 0 ? friction_slip * handbrake_grip : friction_slip;
    }
    const float steer_rad = glm::radians(steering_);
    v.setSteeringValue(steer_rad, 0);
    v.setSteeringValue(steer_rad, 1);
    // Before updateVehicle(), so the tyre forces of this substep already meet the added yaw; the
    // ground test inside therefore sees the contacts of the previous update.
    if (actions_.handbrake) swing_tail(dt, fwd, top);
    v.updateVehicle(dt);
}

// The handbrake turn: with the rear locked and light (handbrake_grip), steering swings the
// tail out, harder the faster the vehicle goes; standing still, nothing turns.
void VehicleController::swing_tail(float dt, float fwd, float top) {
    // Full effect from 30% of the top speed, 7.5 of 25 by default. Reversing clamps to 0, so the
    // tail never swings backwards.
    const float pace = std::clamp(fwd / (0.3f * top), 0.f, 1.f);
    if (actions_.steer == 0 || pace == 0 || !wheel_on_ground(2) || !wheel_on_ground(3)) return;
    // A turn to the right is about +up.
    const btVector3 up = chassis_->getWorldTransform().getBasis().getColumn(1);
    // At full steer and pace the default adds 1000 / 60, about 16.7 degrees per second, in a 1/60
    // s substep.
    const btScalar turn = glm::radians(handbrake_turn) * actions_.steer * pace * dt;
    chassis_->setAngularVelocity(chassis_->getAngularVelocity() + up * turn);
}

// The list may be shorter than four or hold empty references; entries past the fourth are ignored.
// Wheels also follow a kinematic chassis, since this needs only bt_.
void VehicleController::after_step() {
    if (!bt_) return;
    for (int i = 0; i < kWheels && i < int(wheels.size()); ++i) {
        GameObject* w = wheels[size_t(i)].get();
        if (!w) continue;
        // False takes the body's simulated transform instead of the interpolated one of its motion
        // state.
        bt_->vehicle->updateWheelTransform(i, false);
        const btTransform& t = bt_->vehicle->getWheelTransformWS(i);
        w->transform().set_position(from_bt(t.getOrigin()));
        w->transform().set_rotation(from_bt(t.getRotation()));
    }
}

// Goes through the Rigidbody when there is one, so the physics body moves along with the object.
void VehicleController::place(const Vec3& position, const Quat& rotation) {
    if (Rigidbody* rb = game_object().get_component<Rigidbody>()) {
        rb->place(position, rotation);
    } else {
        transform().set_position(position);
        transform().set_rotation(rotation);
    }
    steering_ = 0;
    // Without a built vehicle there is nothing to clear. Otherwise steering and rolling angles go
    // to zero and the springs to rest length, so compression from the old place does not push the
    // car at the new one.
    if (bt_) {
        btRaycastVehicle& v = *bt_->vehicle;
        for (int i = 0; i < kWheels; ++i) {
            v.setSteeringValue(0, i);
            v.getWheelInfo(i).m_rotation = 0;
            v.getWheelInfo(i).m_deltaRotation = 0;
        }
        v.resetSuspension();
    }
}

}  // namespace engine
