/*
 * Keeps a Bullet rigid body in step with a scene object's transform, settings and colliders.
 * Settings are stored here first, and apply_settings hands them to Bullet when they differ from
 * applied_, the values it last got. In a step the world calls apply_settings and push_pose for
 * what scripts changed, apply_pending before each substep, then clear_pending and pull_pose.
 * Bullet's pose is that of the centre of mass, so com_offset_ stands between it and the transform,
 * and parts are placed relative to it.
 */
#include "engine/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/step_sweep.h"

namespace engine {

using namespace physics_detail;

// Entries bound as plain fields skip the setters. A write to one takes effect at the next step,
// when sync_in calls apply_settings.
ENGINE_REFLECT(Rigidbody, engine::Component) {
    // Numbers through the setters, and refused outside what the setters keep to.
    r.property("mass", &Rigidbody::mass, &Rigidbody::set_mass)
        .range(NumberRange::from(kMinMass, kMaxMass))
        .property("drag", &Rigidbody::drag, &Rigidbody::set_drag)
        .range(NumberRange::from(0, kMaxDrag))
        .property("angular_drag", &Rigidbody::angular_drag, &Rigidbody::set_angular_drag)
        .range(NumberRange::from(0, kMaxDrag))
        .field("is_kinematic", &Rigidbody::is_kinematic_)
        .field("use_gravity", &Rigidbody::use_gravity_)
        .property("center_of_mass", &Rigidbody::center_of_mass, &Rigidbody::set_center_of_mass)
        .range(NumberRange::from(-kMaxCenterOffset, kMaxCenterOffset))
        .field("freeze_rotation", &Rigidbody::freeze_rotation_)
        .field("sweep_moves", &Rigidbody::sweep_moves);
}

Rigidbody::Rigidbody() {
    compound_ = std::make_unique<btCompoundShape>();
    // No motion state is given: poses travel only through push_pose and pull_pose. The mass of 1
    // holds until apply_settings runs in a world.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, compound_.get());
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(kBodyTag);
    // Without this flag Bullet would give the body the world's gravity on insertion, which comes
    // after setGravity in apply_settings, and use_gravity_ would be lost.
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setDamping(0, 0);  // drag is ours: Bullet's damping cannot express drag above 1
}

Rigidbody::~Rigidbody() {
    if (world_) world_->remove_body(*this);
}

void Rigidbody::activity_changed(bool active) {
    if (active) {
        scene().extension<PhysicsWorld>().add_body(*this);
    } else if (world_) {
        // Goes through world_, not the scene's extension: an object kept across a scene load stays
        // in its old world until that world's sync_in moves it.
        world_->remove_body(*this);
    }
}

void Rigidbody::detaching() {
    if (world_) world_->remove_body(*this);
}

btRigidBody& Rigidbody::bt_body() { return *body_; }

namespace {
// A value no physics can hold (NaN, infinity) leaves the old one; others are kept in range.
void keep_in(float& field, float value, float lo, float hi) {
    // NaN has to be caught before the clamp: it compares false with both bounds and would pass
    // through.
    if (std::isfinite(value)) field = std::clamp(value, lo, hi);
}
}  // namespace

void Rigidbody::set_mass(float mass) {
    keep_in(mass_, mass, kMinMass, kMaxMass);
    apply_settings();
}
// Drag needs no apply_settings, since apply_pending reads it afresh in every substep.
void Rigidbody::set_drag(float drag) { keep_in(drag_, drag, 0, kMaxDrag); }
void Rigidbody::set_angular_drag(float drag) { keep_in(angular_drag_, drag, 0, kMaxDrag); }
void Rigidbody::set_kinematic(bool kinematic) {
    is_kinematic_ = kinematic;
    apply_settings();
}
void Rigidbody::set_use_gravity(bool on) {
    use_gravity_ = on;
    apply_settings();
}
void Rigidbody::set_freeze_rotation(bool on) {
    freeze_rotation_ = on;
    apply_settings();
}
void Rigidbody::set_center_of_mass(const Vec3& offset) {
    for (int i = 0; i < 3; ++i) keep_in(center_of_mass_[i], offset[i], -kMaxCenterOffset, kMaxCenterOffset);
    if (PhysicsWorld* world = world_) {  // the parts sit relative to it: put them back
        const Vec3 v = velocity(), w = angular_velocity();
        // add_body is where com_offset_ is worked out from center_of_mass_. Leaving takes the
        // colliders out of the compound, and joining adds them again around the new centre.
        world->remove_body(*this);
        world->add_body(*this);
        body_->setLinearVelocity(to_bt(v));
        body_->setAngularVelocity(to_bt(w));
    }
}

void Rigidbody::set_sleeping_allowed(bool allowed) {
    sleeping_allowed_ = allowed;
    apply_settings();
}

Vec3 Rigidbody::velocity() const { return from_bt(body_->getLinearVelocity()); }
Vec3 Rigidbody::angular_velocity() const { return from_bt(body_->getAngularVelocity()); }

void Rigidbody::set_velocity(const Vec3& v) {
    if (!dynamic()) return;
    body_->setLinearVelocity(to_bt(v));
    body_->activate(true);
}

void Rigidbody::set_angular_velocity(const Vec3& w) {
    if (!dynamic()) return;
    body_->setAngularVelocity(to_bt(w));
    body_->activate(true);
}

// Force and Acceleration pile up until the substeps run; Impulse and VelocityChange alter the
// velocity at once. On a body that is not dynamic the call does nothing.
void Rigidbody::add_force(const Vec3& force, ForceMode mode) {
    if (!dynamic()) return;
    switch (mode) {
    case ForceMode::Force: pending_force_ += force; break;
    case ForceMode::Acceleration: pending_accel_ += force; break;
    case ForceMode::Impulse: body_->applyCentralImpulse(to_bt(force)); break;
    case ForceMode::VelocityChange: body_->setLinearVelocity(body_->getLinearVelocity() + to_bt(force)); break;
    }
    // A sleeping body is skipped by apply_pending, so it has to be awake for the push to count.
    body_->activate(true);
}

void Rigidbody::add_torque(const Vec3& torque, ForceMode mode) {
    if (!dynamic()) return;
    switch (mode) {
    case ForceMode::Force: pending_torque_ += torque; break;
    case ForceMode::Acceleration: pending_angular_accel_ += torque; break;
    case ForceMode::Impulse: body_->applyTorqueImpulse(to_bt(torque)); break;
    case ForceMode::VelocityChange: body_->setAngularVelocity(body_->getAngularVelocity() + to_bt(torque)); break;
    }
    body_->activate(true);
}

// A teleport: no sweep, and neither speed nor gathered forces survive it. Out of a world only the
// transform is set, and add_body pushes the pose later.
void Rigidbody::place(const Vec3& position, const Quat& rotation) {
    transform().set_position(position);
    transform().set_rotation(rotation);
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    clear_pending();
    if (world_) push_pose(true);
}

void Rigidbody::apply_pending(float dt) {
    if (!dynamic() || !body_->isActive()) {
        // Recorded here too, so that collect_contacts does not read an impact speed left from an
        // earlier substep.
        velocity_before_substep_ = velocity();
        angular_velocity_before_substep_ = angular_velocity();
        return;
    }
    // An acceleration becomes a force through the mass: 10 on a mass of 2 adds 20.
    const Vec3 force = pending_force_ + pending_accel_ * mass_;
    if (force != Vec3(0)) body_->applyCentralForce(to_bt(force));
    if (pending_torque_ != Vec3(0)) body_->applyTorque(to_bt(pending_torque_));
    // Added straight to the spin, so the inertia of the body plays no part.
    if (pending_angular_accel_ != Vec3(0))
        body_->setAngularVelocity(body_->getAngularVelocity() + to_bt(pending_angular_accel_ * dt));
    // Implicit form: stable for any drag and step.
    if (drag_ > 0) body_->setLinearVelocity(body_->getLinearVelocity() / (1 + drag_ * dt));
    if (angular_drag_ > 0) body_->setAngularVelocity(body_->getAngularVelocity() / (1 + angular_drag_ * dt));
    // Taken before stepSimulation, because the solver will already have changed the speed when
    // collect_contacts asks how hard the hit was.
    velocity_before_substep_ = velocity();
    angular_velocity_before_substep_ = angular_velocity();
}

// Called once after all substeps of a frame, so a force acts in each of them. A frame without a
// substep keeps what was gathered for the next.
void Rigidbody::clear_pending() {
    pending_force_ = pending_accel_ = pending_torque_ = pending_angular_accel_ = Vec3(0);
}

// Bullet's compound inertia is that of the bounding box. Ours: the mass shared by volume,
// each part's own inertia moved to the centre of mass (the parts are not rotated).
btVector3 Rigidbody::compound_inertia() const {
    const int n = compound_->getNumChildShapes();
    if (n == 0) {
        // A ball's inertia is 2/5 of the mass times the radius squared: 0.4 * 0.25 = 0.1. Zero
        // inertia would make Bullet refuse all turning.
        const btScalar i = mass_ * 0.1f;  // a half-metre ball: no collider, still turnable
        return {i, i, i};
    }
    std::vector<btScalar> volumes(static_cast<size_t>(n));
    btScalar total = 0;
    for (int k = 0; k < n; ++k) {
        btVector3 lo, hi;
        compound_->getChildShape(k)->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 d = hi - lo;
        // The volume is that of the part's bounding box. The floor keeps a flat part from making
        // total zero and the share below a division by zero.
        volumes[size_t(k)] = std::max(d.x() * d.y() * d.z(), btScalar(1e-6));
        total += volumes[size_t(k)];
    }
    btVector3 inertia(0, 0, 0);
    for (int k = 0; k < n; ++k) {
        // With a mass of 8, parts of volume 1 and 3 get 2 and 6.
        const btScalar m = mass_ * volumes[size_t(k)] / total;
        btVector3 own(0, 0, 0);
        compound_->getChildShape(k)->calculateLocalInertia(m, own);
        const btVector3 d = compound_->getChildTransform(k).getOrigin();
        // Parallel axis rule, diagonal terms only: a mass of 2 at (0, 0, 3) adds 18 about x and y
        // and nothing about z.
        inertia += own + m * btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                       d.x() * d.x() + d.y() * d.y());
    }
    return inertia;
}

void Rigidbody::update_mass_properties() {
    if (is_kinematic_ || mass_ <= 0) {
        body_->setMassProps(0, btVector3(0, 0, 0));
    } else {
        body_->setMassProps(mass_, compound_inertia());
    }
    body_->updateInertiaTensor();
}

void Rigidbody::apply_settings() {
    if (!world_) return;
    const bool kinematic = is_kinematic_ || mass_ <= 0;
    // remove_body sets applied_.mass to -1, which marks a body that Bullet does not hold.
    const bool in_bullet = applied_.mass >= 0;
    const bool regroup = !in_bullet || kinematic != applied_.kinematic;
    // The usual way out, as sync_in calls this for every body. set_gravity falsifies
    // applied_.gravity to get past it.
    if (!regroup && mass_ == applied_.mass && use_gravity_ == applied_.gravity &&
        sleeping_allowed_ == applied_.sleeping && freeze_rotation_ == applied_.freeze_rotation)
        return;

    btDiscreteDynamicsWorld& dyn = world_->dynamics();
    // Bullet sorts a body into its lists and filter group only when it is added.
    if (regroup && in_bullet) dyn.removeRigidBody(body_.get());
    if (kinematic) {
        body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    // A change of kind starts from rest. A body just joining a world is not in Bullet yet and
    // keeps its velocity.
    if (in_bullet && kinematic != applied_.kinematic) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        clear_pending();
    }
    update_mass_properties();
    body_->setGravity(use_gravity_ && !kinematic ? to_bt(world_->gravity()) : btVector3(0, 0, 0));
    if (kinematic || !sleeping_allowed_) {
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Forced, because plain setActivationState will not leave DISABLE_DEACTIVATION.
        body_->forceActivationState(ACTIVE_TAG);
        body_->activate(true);
    }
    // Comes after the flags and mass, which Bullet reads when it sorts the body in.
    if (regroup) {
        world_->insert_body(*this, kinematic);
        body_->clearForces();
    }
    body_->setAngularFactor(freeze_rotation_ ? 0 : 1);
    applied_ = {mass_, kinematic, use_gravity_, sleeping_allowed_, freeze_rotation_};
}

void Rigidbody::push_pose(bool teleport) {
    const btTransform com(btQuaternion::getIdentity(), to_bt(com_offset_));
    btTransform pose = to_bt(transform().position(), transform().rotation()) * com;
    // Only a dynamic body's scripted move is swept. One longer than kMaxSweptStep counts as a jump
    // and lands where it was asked to.
    if (!teleport && sweep_moves && dynamic()) {
        const btTransform& now = body_->getWorldTransform();
        if (pose.getOrigin().distance(now.getOrigin()) <= kMaxSweptStep) {
            pose = sweep_step(world_->dynamics(), *body_, now, pose);
            // The sweep may end elsewhere than the script asked, so the object follows the body.
            transform().set_position(from_bt((pose * com.inverse()).getOrigin()));
        }
    }
    body_->setWorldTransform(pose);
    // A kinematic body moved by a script keeps its previous pose as the interpolation pose,
    // so Bullet gives it the velocity of the move and it pushes what it meets.
    if (teleport || !body_->isKinematicObject()) body_->setInterpolationWorldTransform(pose);
    if (world_ && body_->getBroadphaseHandle()) world_->dynamics().updateSingleAabb(body_.get());
    body_->activate(true);
    // Stamped after the write above; otherwise sync_in would take it for another script move.
    stamp_ = pose_stamp(game_object());
}

void Rigidbody::pull_pose() {
    // Undoes the offset of push_pose: with com_offset_ (0, 1, 0) and no rotation, a body at height
    // 5 puts the object at 4.
    const btTransform pose =
        body_->getWorldTransform() * btTransform(btQuaternion::getIdentity(), to_bt(-com_offset_));
    transform().set_position(from_bt(pose.getOrigin()));
    transform().set_rotation(from_bt(pose.getRotation()));
    stamp_ = pose_stamp(game_object());
}

void Rigidbody::add_shape(Collider& c) {
    const btTransform local(btQuaternion::getIdentity(), to_bt(c.center * c.scale_ - com_offset_));
    compound_->addChildShape(local, &c.shape());
    c.body_ = this;
    choose_shape();
    update_mass_properties();
}

void Rigidbody::remove_shape(Collider& c) {
    // Bullet finds the child by its pointer, so the collider must still hold the shape that was
    // added.
    compound_->removeChildShape(&c.shape());
    c.body_ = nullptr;
    choose_shape();
    update_mass_properties();
}

void Rigidbody::remove_all_shapes() {
    while (compound_->getNumChildShapes() > 0) compound_->removeChildShapeByIndex(0);
    // The body may have been using a lone collider's shape directly; this returns it to the empty
    // compound, which it owns.
    choose_shape();
}

// A body of one centred part collides as that part: Bullet's compound path costs a tree walk
// and a second dispatch per pair, and most bodies (bricks, barrels, the dog) are one box.
void Rigidbody::choose_shape() {
    btCollisionShape* shape = compound_.get();
    // A part off the centre needs the compound, as a bare shape cannot carry an offset.
    if (compound_->getNumChildShapes() == 1 && compound_->getChildTransform(0).getOrigin().fuzzyZero())
        shape = compound_->getChildShape(0);
    if (body_->getCollisionShape() != shape) body_->setCollisionShape(shape);
}

}  // namespace engine
