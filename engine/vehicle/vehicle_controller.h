#pragma once
// A four-wheeled vehicle on the Rigidbody of the same object: wheels on raycast suspension,
// engine, brakes and steering, driven by the merged driving actions. The chassis is the
// object's own Rigidbody, so scripts may keep changing its mass, drag and kinematic flag.
// A low centre of mass on that Rigidbody (center_of_mass) keeps the vehicle upright.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/listed.h"
#include "engine/core/math.h"
#include "engine/physics/physics_world.h"
#include "engine/vehicle/driving_input.h"

class btRaycastVehicle;
class btRigidBody;

namespace engine {

class Rigidbody;
class GameObject;

// What one wheel is doing, as of the last physics step.
struct WheelState {
    bool grounded = false;   // its ray meets the ground
    bool skidding = false;   // the tyre slides past its grip
    float grip = 1;          // 1 while the tyre holds, less while it slides
    float steering = 0;      // degrees the wheel is turned, right positive
    float suspension = 0;    // length of its spring now, world units
};

// Its scene lists the active ones (`active_ones`), for the automation's state.
// The highest top speed value a scene or the console may give: 1,000 m/s at the default scale.
inline constexpr float kMaxSpeedValue = 10000;

class VehicleController : public Listed<VehicleController>, private PhysicsStepHook {
    ENGINE_CLASS(VehicleController)
public:
    VehicleController();
    ~VehicleController() override;

    // Top speed value: the vehicle accelerates towards speed x speed_scale world units per
    // second (250 -> 25 m/s, 400 -> 40 m/s with the default scale), up to kMaxSpeedValue.
    float speed = 250;
    float speed_scale = 0.1f;
    float acceleration = 9;          // m/s^2 at full throttle from standstill
    float brake_deceleration = 14;   // m/s^2 at full brake
    float reverse_speed = 8;         // m/s
    float max_steer_angle = 32;      // degrees at low speed
    float top_speed_steer_angle = 9; // degrees at top speed
    float steer_speed = 150;         // degrees per second the front wheels turn

    // Wheels, in the object's own axes: left and right at +-half_track, front and rear axles
    // at front_axle and rear_axle along z, suspension mounts at mount_height.
    float half_track = 0.85f;
    float front_axle = 1.4f;
    float rear_axle = -1.4f;
    float mount_height = 0.5f;
    float wheel_radius = 0.45f;
    float suspension_rest_length = 0.35f;
    float suspension_stiffness = 20;
    float suspension_damping = 2.3f;
    float suspension_compression = 4.4f;
    float friction_slip = 2;
    // The rear tyres' share of that grip while the handbrake is held: locked and light, they
    // slide out and the vehicle swings round, the handbrake turn of a drift.
    float handbrake_grip = 0.3f;
    // How hard the handbrake with the wheels turned swings the tail out: degrees per second
    // squared of yaw at full lock and speed (the body's turning drag holds it to a steady rate).
    float handbrake_turn = 1000;
    float roll_influence = 0.1f;
    // Optional visible wheels, front left, front right, rear left, rear right.
    std::vector<Ref<GameObject>> wheels;

    // Puts the vehicle at a pose, at rest: velocities zeroed, wheels straight.
    void place(const Vec3& position, const Quat& rotation);
    float top_speed() const { return speed * speed_scale; }
    // Along the vehicle's forward axis, world units per second (negative when reversing).
    float forward_speed() const;
    const DrivingActions& last_actions() const { return actions_; }
    bool wheel_on_ground(int wheel) const;
    // Wheels are counted front left, front right, rear left, rear right; a vehicle not yet on
    // its Rigidbody reports wheels at rest.
    static constexpr int kWheelCount = 4;
    WheelState wheel_state(int wheel) const;

protected:
    void activity_changed(bool active) override;
    void detaching() override;

private:
    void before_substep(float dt) override;
    void after_step() override;
    void world_closing() override;

    bool bind();  // makes the Bullet vehicle on the current Rigidbody
    void unbind();
    void drive(float dt);
    void swing_tail(float dt, float fwd, float top);

    struct Bullet;
    std::unique_ptr<Bullet> bt_;
    Weak<Rigidbody> body_;
    btRigidBody* chassis_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    DrivingActions actions_;
    float steering_ = 0;  // degrees, as the wheels stand
};

}  // namespace engine
