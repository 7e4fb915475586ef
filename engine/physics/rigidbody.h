#pragma once
// A body moved by physics: mass, drag, gravity, forces and torques in world axes. Its
// colliders are the solid colliders on the same object. Kinematic bodies are moved only by
// scripts (through their transform) and push dynamic bodies out of the way.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

class btRigidBody;
class btCompoundShape;
class btVector3;

namespace engine {

class PhysicsWorld;
class Collider;

enum class ForceMode {
    Force,           // continuous, mass-dependent: applied over the next physics step
    Acceleration,    // continuous, ignores mass
    Impulse,         // instant change of momentum
    VelocityChange,  // instant change of velocity, ignores mass
};

// What a body's numbers may be: past these Bullet's sums overflow or lose all precision, and
// the pose turns to NaN.
inline constexpr float kMinMass = 1e-3f, kMaxMass = 1e6f;  // kg
inline constexpr float kMaxDrag = 1e4f;
inline constexpr float kMaxCenterOffset = 1e4f;  // world units

class Rigidbody : public Component {
    ENGINE_CLASS(Rigidbody)
public:
    Rigidbody();
    ~Rigidbody() override;
    bool moves_object() const override { return true; }

    float mass() const { return mass_; }
    // The setters keep each number within the limits above and ignore NaN and infinity.
    void set_mass(float mass);
    // Linear and angular drag: the velocity loses drag x velocity per second.
    float drag() const { return drag_; }
    void set_drag(float drag);
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float drag);
    // Switching puts the body at rest: its velocities are zeroed both ways.
    bool is_kinematic() const { return is_kinematic_; }
    void set_kinematic(bool kinematic);
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool on);
    // Offset of the centre of mass in the object's own axes (a low one keeps a car upright).
    Vec3 center_of_mass() const { return center_of_mass_; }
    void set_center_of_mass(const Vec3& offset);
    // Contacts never turn the body (a walking character that scripts turn themselves).
    bool freeze_rotation() const { return freeze_rotation_; }
    void set_freeze_rotation(bool on);
    // A walking character: a script's move of the transform by no more than kMaxSweptStep is a
    // step through the world, which stops at (and slides along) static and kinematic solids in
    // its way instead of landing inside or beyond them (step_sweep.h). A longer move is a jump
    // to a new place, as it is for every body without this.
    static constexpr float kMaxSweptStep = 2;
    bool sweep_moves = false;

    Vec3 velocity() const;
    void set_velocity(const Vec3& v);
    // Radians per second about world axes.
    Vec3 angular_velocity() const;
    void set_angular_velocity(const Vec3& w);

    // World axes. Ignored while kinematic or out of the world (hidden object).
    void add_force(const Vec3& force, ForceMode mode = ForceMode::Force);
    void add_torque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    // Puts the object and its body at a pose at once, with both velocities zeroed.
    void place(const Vec3& position, const Quat& rotation);

    bool in_world() const { return world_ != nullptr; }

    // Engine side: the Bullet body (alive as long as this component), and whether the body
    // may fall asleep when at rest.
    btRigidBody& bt_body();
    void set_sleeping_allowed(bool allowed);

protected:
    void detaching() override;
    void activity_changed(bool active) override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    bool dynamic() const { return world_ && !is_kinematic_ && mass_ > 0; }
    // Brings the Bullet body in line with the fields (after a setter or a field write).
    void apply_settings();
    void update_mass_properties();
    btVector3 compound_inertia() const;
    void choose_shape();
    void remove_all_shapes();
    void push_pose(bool teleport = false);  // object pose -> body
    void pull_pose();   // body -> object pose
    void apply_pending(float dt);  // continuous forces and drag of one substep
    void clear_pending();
    void add_shape(Collider& c);
    void remove_shape(Collider& c);

    float mass_ = 1;
    float drag_ = 0;
    float angular_drag_ = 0.05f;
    bool is_kinematic_ = false;
    bool use_gravity_ = true;
    Vec3 center_of_mass_{0, 0, 0};
    bool freeze_rotation_ = false;

    struct Applied {
        float mass = -1;
        bool kinematic = false;
        bool gravity = true;
        bool sleeping = true;
        bool freeze_rotation = false;
    } applied_;
    bool sleeping_allowed_ = true;
    Vec3 pending_force_{0}, pending_accel_{0}, pending_torque_{0}, pending_angular_accel_{0};
    Vec3 com_offset_{0};
    Vec3 velocity_before_substep_{0}, angular_velocity_before_substep_{0};  // for impact speeds  // centre of mass offset, scaled, in the object's own axes

    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    PhysicsWorld* world_ = nullptr;
    unsigned stamp_ = 0;
};

}  // namespace engine
