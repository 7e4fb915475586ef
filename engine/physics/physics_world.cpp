#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <exception>
#include <compare>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/solid_ray.h"
#include "engine/platform/log.h"

namespace engine {

using namespace physics_detail;

namespace {

// Filter groups. Static solids never meet kinematic bodies or triggers of their own kind
// (nothing could come of it), triggers see everything that moves.
constexpr int kDynamic = btBroadphaseProxy::DefaultFilter;
constexpr int kStatic = btBroadphaseProxy::StaticFilter;
constexpr int kKinematic = btBroadphaseProxy::KinematicFilter;
constexpr int kStaticTrigger = btBroadphaseProxy::SensorTrigger;
// Bullet's own named single-bit groups end at 1 << 5, so this is the first free bit.
constexpr int kRidingTrigger = 1 << 6;
constexpr int kAll = kDynamic | kStatic | kKinematic | kStaticTrigger | kRidingTrigger;

// A pair is kept only when each side's mask holds the other's group, so a change here should be
// made on both sides: kStatic leaves out kKinematic and kKinematic leaves out kStatic. Dynamic
// bodies and riding triggers take the default and accept every group.
constexpr int mask_of(int group) {
    switch (group) {
    case kStatic: return kDynamic | kRidingTrigger;
    case kKinematic: return kDynamic | kStaticTrigger | kRidingTrigger;
    case kStaticTrigger: return kDynamic | kKinematic | kRidingTrigger;
    default: return kAll;
    }
}

// A new touch needs a real overlap; a known one lasts while the points stay close, and
// for a few substeps after they part, so a landing that bounces a hair or a resting contact
// that jitters does not start again.
constexpr btScalar kEnterDistance = 0.001f;
constexpr btScalar kTriggerEnterDistance = 0;
// Wider than the enter distances on purpose: a known pair 0.015 apart still counts as touching,
// while a new pair at that gap does not start.
constexpr btScalar kKeepDistance = 0.02f;
constexpr int kGraceSubsteps = 6;

// Groups and masks, and no contacts between an object and its own parts.
struct PairFilter : btOverlapFilterCallback {
    // With a filter callback set, Bullet skips its own group and mask test, so it is repeated
    // here. The cheap bit test comes before the walk up the parents.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        const GameObject* oa = owner_of(static_cast<btCollisionObject*>(a->m_clientObject));
        const GameObject* ob = owner_of(static_cast<btCollisionObject*>(b->m_clientObject));
        return !(oa && ob && related(oa, ob));
    }
};


struct PairKey {
    std::uint64_t a, b;
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
};

// Bullet's default pools hold 4096 contact manifolds and as many pair algorithms, every one of
// them touched when the world is made: 4 MB a scene. A bot's drive through any level has about
// 150 touching pairs at most, and past its pool Bullet allocates one more as it needs it.
btDefaultCollisionConstructionInfo contact_pools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

}  // namespace

// Order matters: the world takes pointers to the members declared above it, so they must be built
// before it and destroyed after it.
struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration config{contact_pools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
};

struct PhysicsWorld::Contacts {
    struct Touch {
        Weak<Collider> a, b;
        bool trigger = false;
        Vec3 point{0}, normal_on_b{0, 1, 0}, velocity_a{0}, velocity_b{0};
    };
    // Substeps since the pair was last seen touching; kSeenNow while a substep is read.
    static constexpr int kSeenNow = -1;
    struct Pair {
        PairKey key;
        int since = kSeenNow;
    };
    // Sorted by key. Every substep looks up each touching pair, and a level has a few hundred
    // at most: a binary search in one block of memory beats hashing into scattered nodes.
    std::vector<Pair> previous;

    std::vector<Pair>::iterator lower_bound(const PairKey& key) {
        return std::lower_bound(previous.begin(), previous.end(), key,
                                [](const Pair& p, const PairKey& k) { return p.key < k; });
    }
    Pair* find(const PairKey& key) {
        const auto it = lower_bound(key);
        return it != previous.end() && it->key == key ? &*it : nullptr;
    }
    void add(const PairKey& key) { previous.insert(lower_bound(key), Pair{key}); }
    std::vector<Touch> entered;  // since the last dispatch
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene), bt_(std::make_unique<Bullet>()), contacts_(std::make_unique<Contacts>()) {
    bt_->world.setGravity(to_bt(gravity_));
    bt_->world.getPairCache()->setOverlapFilterCallback(&bt_->filter);
    // The step then refreshes bounding boxes of active objects only, so code that moves a sleeping
    // one must call updateSingleAabb(), as push_alone() does.
    bt_->world.setForceUpdateAllAabbs(false);
    // Push overlaps apart without adding speed: a landing must not hop back up.
    bt_->world.getSolverInfo().m_splitImpulse = true;
    // Bullet splits only overlaps deeper than this threshold; zero sends even the shallowest one
    // down the split path.
    bt_->world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
}

PhysicsWorld::~PhysicsWorld() { unloading(); }

btDiscreteDynamicsWorld& PhysicsWorld::dynamics() { return bt_->world; }

// The flag goes up first, so that anything a hook tries to add while closing is refused. Hooks are
// walked in a copy because world_closing() may call remove_hook(). Each collider and body ends
// with a null world_, which keeps a collider's destructor from calling back into this world.
void PhysicsWorld::unloading() {
    unloading_ = true;
    for (PhysicsStepHook* h : std::vector(hooks_)) h->world_closing();
    hooks_.clear();
    for (Collider* c : colliders_) {
        if (c->object_) bt_->world.removeCollisionObject(c->object_.get());
        c->object_.reset();
        c->group_ = Collider::Group::None;
        c->body_ = nullptr;
        c->world_ = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        bt_->world.removeRigidBody(b->body_.get());
        b->remove_all_shapes();
        b->applied_.mass = -1;
        b->world_ = nullptr;
    }
    colliders_.clear();
    bodies_.clear();
    contacts_->previous.clear();
    contacts_->entered.clear();
}

// Bullet's setGravity() reaches only bodies awake at that moment and knows nothing of
// use_gravity_, so each body's own gravity is applied again.
void PhysicsWorld::set_gravity(const Vec3& g) {
    gravity_ = g;
    bt_->world.setGravity(to_bt(g));
    for (Rigidbody* b : bodies_) {
        b->applied_.gravity = !b->use_gravity_;  // force a refresh
        b->apply_settings();
    }
}

void PhysicsWorld::add_hook(PhysicsStepHook& hook) {
    // A hook added twice still runs once per step.
    if (std::find(hooks_.begin(), hooks_.end(), &hook) == hooks_.end()) hooks_.push_back(&hook);
}
void PhysicsWorld::remove_hook(PhysicsStepHook& hook) { std::erase(hooks_, &hook); }

// ---- membership ----

void PhysicsWorld::add_body(Rigidbody& body) {
    if (unloading_ || body.world_ == this) return;
    if (body.world_) body.world_->remove_body(body);
    body.world_ = this;
    body.com_offset_ = body.center_of_mass_ * world_scale(body.game_object());
    body.applied_ = {};
    bodies_.push_back(&body);
    body.push_pose(true);
    body.apply_settings();  // adds it to Bullet
    // Colliders placed before this body arrived stand alone; now those on its object can join it
    // and those below it can ride along.
    refresh_tree(body.game_object());
}

// Group and mask are handed over when a body is added, so a switch between dynamic and kinematic
// needs the body taken out and inserted again.
void PhysicsWorld::insert_body(Rigidbody& body, bool kinematic) {
    const int group = kinematic ? kKinematic : kDynamic;
    bt_->world.addRigidBody(body.body_.get(), group, mask_of(group));
}

void PhysicsWorld::remove_body(Rigidbody& body) {
    if (body.world_ != this) return;
    bt_->world.removeRigidBody(body.body_.get());
    body.applied_.mass = -1;
    // Cleared before refresh_tree(), so that place() no longer counts this body and its former
    // parts become objects of their own.
    body.world_ = nullptr;
    std::erase(bodies_, &body);
    refresh_tree(body.game_object());
}

void PhysicsWorld::add_collider(Collider& collider) {
    // Adding twice is harmless, and a collider still held by another world leaves that one first.
    if (unloading_ || collider.world_ == this) return;
    if (collider.world_) collider.world_->remove_collider(collider);
    collider.world_ = this;
    colliders_.push_back(&collider);
    place(collider);
}

void PhysicsWorld::remove_collider(Collider& collider) {
    if (collider.world_ != this) return;
    unplace(collider);
    collider.world_ = nullptr;
    std::erase(colliders_, &collider);
}

// Goes through the whole subtree because place() looks for bodies on all parents. Colliders that
// are already placed right are left as they are and keep their contacts.
void PhysicsWorld::refresh_tree(GameObject& obj) {
    for (Collider* c : obj.get_components<Collider>())
        if (c->world_ == this) place(*c);
    for (size_t i = 0; i < obj.child_count(); ++i) refresh_tree(*obj.child(i));
}

// An inactive collider is taken out; a solid one on the body's own object becomes part of that
// body; the rest get an object of their own. That object rides when a body of this world sits on
// the same object or a parent. A solid box on a child of a body's object thus becomes RidingSolid,
// and a trigger on the body's object RidingTrigger.
void PhysicsWorld::place(Collider& c) {
    GameObject& obj = c.game_object();
    Rigidbody* own = obj.get_component<Rigidbody>();
    // A body that is not in this world yet counts as absent; add_body() places the collider again
    // once it is.
    if (own && own->world_ != this) own = nullptr;
    bool riding = false;
    for (GameObject* o = &obj; o && !riding; o = o->parent())
        if (Rigidbody* rb = o->get_component<Rigidbody>()) riding = rb->world_ == this;

    if (!c.active_and_enabled()) {
        unplace(c);
    } else if (own && !c.is_trigger) {
        if (c.body_ == own) return;
        unplace(c);
        own->add_shape(c);
        if (own->body_->getBroadphaseHandle()) {
            // Cached pairs may hold collision algorithms made for the shape before this part
            // joined, so they are dropped and Bullet makes new ones. The bounding box must then
            // take in the new part.
            bt_->world.getPairCache()->cleanProxyFromPairs(own->body_->getBroadphaseHandle(), &bt_->dispatcher);
            bt_->world.updateSingleAabb(own->body_.get());
        }
    } else {
        const Collider::Group want = c.is_trigger ? (riding ? Collider::Group::RidingTrigger : Collider::Group::StaticTrigger)
                                                  : (riding ? Collider::Group::RidingSolid : Collider::Group::StaticSolid);
        if (c.object_ && c.group_ == want) return;
        unplace(c);
        place_alone(c, riding);
        c.group_ = want;
    }
}

void PhysicsWorld::place_alone(Collider& c, bool riding) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(&c.shape());
    object->setUserPointer(&c);
    object->setUserIndex(kColliderTag);
    int flags = riding ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.is_trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // A riding object follows a moving parent and so must never fall asleep.
    if (riding) object->setActivationState(DISABLE_DEACTIVATION);
    // Static solids sleep, as Bullet's own static bodies do: a pair of two sleepers is never
    // tested, so resting bricks cost nothing against the road. Triggers stay awake, since
    // scripts move them onto bodies that may be asleep.
    else if (!c.is_trigger) object->setActivationState(ISLAND_SLEEPING);
    c.object_ = std::move(object);
    // The pose is set before the object is added, so its first bounding box is already in the
    // right place.
    push_alone(c);
    const int group = c.is_trigger ? (riding ? kRidingTrigger : kStaticTrigger) : (riding ? kKinematic : kStatic);
    bt_->world.addCollisionObject(c.object_.get(), group, mask_of(group));
}

void PhysicsWorld::push_alone(Collider& c) {
    const Transform& t = c.game_object().transform();
    // The offset goes through the full matrix, so it scales with the object: center (0, 1, 0) at
    // scale 2 sits 2 units from the origin.
    const Vec3 origin = Vec3(t.local_to_world() * Vec4(c.center, 1));
    c.object_->setWorldTransform(to_bt(origin, t.rotation()));
    c.object_->setInterpolationWorldTransform(c.object_->getWorldTransform());
    // Needed for sleeping static solids, whose boxes the step leaves alone. There is no handle yet
    // when place_alone() calls this.
    if (c.object_->getBroadphaseHandle()) bt_->world.updateSingleAabb(c.object_.get());
    // sync_in() compares this stamp to see whether the object or a parent has moved since.
    c.stamp_ = pose_stamp(c.game_object());
}

// Undoes either way of taking part and does nothing to Bullet when there was none. The object
// leaves the Bullet world before it is freed, as the world keeps a raw pointer to it.
void PhysicsWorld::unplace(Collider& c) {
    if (c.object_) {
        bt_->world.removeCollisionObject(c.object_.get());
        c.object_.reset();
        c.group_ = Collider::Group::None;
    }
    if (Rigidbody* body = c.body_) {
        body->remove_shape(c);
        // The handle is null when the body itself has just been removed, as in remove_body(); then
        // there are no pairs to clean.
        if (body->body_->getBroadphaseHandle()) {
            bt_->world.getPairCache()->cleanProxyFromPairs(body->body_->getBroadphaseHandle(), &bt_->dispatcher);
            bt_->world.updateSingleAabb(body->body_.get());
        }
    }
    forget_contacts(c);
}

void PhysicsWorld::forget_contacts(const Collider& c) {
    const std::uint64_t id = c.id();
    std::erase_if(contacts_->previous, [&](const Contacts::Pair& p) { return p.key.a == id || p.key.b == id; });
}

// ---- the step ----

void PhysicsWorld::step(float scaled_dt) {
    // Runs even on a frame too short for a substep, so raycasts and hooks still see what scripts
    // moved.
    sync_in();
    accumulator_ += std::max(scaled_dt, 0.f);
    int n = 0;
    // A hair of slack so that 1/60 s frames give exactly two substeps despite rounding.
    while (accumulator_ >= kSubstep - 1e-6 && n < kMaxSubsteps) {
        substep(kSubstep);
        accumulator_ -= kSubstep;
        ++n;
    }
    // At the cap, no more than one substep of backlog is kept. The rest of a long frame is
    // dropped, so the simulation slows down instead of falling ever further behind.
    if (n == kMaxSubsteps) accumulator_ = std::min(accumulator_, double(kSubstep));
    // The slack in the loop can leave the remainder a hair below zero.
    accumulator_ = std::max(accumulator_, 0.0);
    substeps_last_frame_ = n;
    if (n > 0) {
        // Pending input is applied in every substep of the frame and cleared only once one has
        // run, so a frame without substeps carries it over.
        for (Rigidbody* b : bodies_) b->clear_pending();
        sync_out();
    }
    // Walks a copy, so a hook may remove itself from after_step().
    for (PhysicsStepHook* h : std::vector(hooks_)) h->after_step();
    dispatch();
}

void PhysicsWorld::sync_in() {
    // Objects kept across a scene load now belong to another scene's world.
    std::vector<Rigidbody*> moved_bodies;
    // Collected first, because moving a collider or body changes the list being walked.
    std::vector<Collider*> moved_colliders;
    for (Rigidbody* b : bodies_)
        if (&b->scene() != &scene_) moved_bodies.push_back(b);
    for (Collider* c : colliders_)
        if (&c->scene() != &scene_) moved_colliders.push_back(c);
    // Colliders go before bodies: in the new world they stand alone until add_body() there calls
    // refresh_tree() and gathers them into their body.
    for (Collider* c : moved_colliders) {
        remove_collider(*c);
        c->scene().extension<PhysicsWorld>().add_collider(*c);
    }
    for (Rigidbody* b : moved_bodies) {
        remove_body(*b);
        b->scene().extension<PhysicsWorld>().add_body(*b);
    }

    // Field writes (scripts, scene events, the console) and transforms that scripts moved.
    std::vector<Collider*> reshaped;
    for (Collider* c : colliders_)
        if (c->fields_changed()) reshaped.push_back(c);
    // refresh() erases the collider from colliders_ and appends it again, hence the separate list.
    for (Collider* c : reshaped) c->refresh();
    for (Rigidbody* b : bodies_) {
        b->apply_settings();
        if (pose_stamp(b->game_object()) != b->stamp_) b->push_pose();
    }
    // Parts of a body have no object_ of their own and move with the body.
    for (Collider* c : colliders_)
        if (c->object_ && pose_stamp(c->game_object()) != c->stamp_) push_alone(*c);
}

void PhysicsWorld::substep(float dt) {
    // Walks the live list, so hooks must not be added or removed from before_substep().
    for (PhysicsStepHook* h : hooks_) h->before_substep(dt);
    for (Rigidbody* b : bodies_) b->apply_pending(dt);
    // Zero maximum substeps makes Bullet take a single step of exactly dt; step() has already
    // split up the time.
    bt_->world.stepSimulation(dt, 0, dt);
    // Read after every substep, so a touch that begins and ends within one frame is still
    // reported.
    collect_contacts();
}

void PhysicsWorld::sync_out() {
    for (Rigidbody* b : bodies_)
        if (b->dynamic() && b->body_->isActive()) b->pull_pose();
}

void PhysicsWorld::collect_contacts() {
    // Velocity at a point before the substep's solver changed it: what the impact was.
    const auto velocity_at = [](const btCollisionObject* co, const btVector3& point) {
        if (co->getUserIndex() != kBodyTag) return btVector3(0, 0, 0);
        const auto* rb = static_cast<const Rigidbody*>(co->getUserPointer());
        const btVector3 r = point - btRigidBody::upcast(co)->getCenterOfMassPosition();
        return to_bt(rb->velocity_before_substep_) + to_bt(rb->angular_velocity_before_substep_).cross(r);
    };
    Contacts& ct = *contacts_;
    const int manifolds = bt_->dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = bt_->dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* oa = manifold->getBody0();
        const btCollisionObject* ob = manifold->getBody1();
        // A manifold's points mostly belong to one pair of colliders: the pair is looked up
        // when the parts touching change, and its points are passed over once it is settled.
        int part_a = -1, part_b = -1;
        bool first = true, settled = false;
        Collider *ca = nullptr, *cb = nullptr;
        bool trigger = false;
        PairKey key{};
        Contacts::Pair* seen = nullptr;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            if (pt.getDistance() >= kKeepDistance) continue;  // no threshold takes it
            if (first || pt.m_index0 != part_a || pt.m_index1 != part_b) {
                first = false;
                part_a = pt.m_index0;
                part_b = pt.m_index1;
                ca = collider_of(oa, part_a);
                cb = collider_of(ob, part_b);
                settled = !ca || !cb || ca == cb;
                if (settled) continue;
                trigger = ca->is_trigger || cb->is_trigger;
                key = ca->id() < cb->id() ? PairKey{ca->id(), cb->id()} : PairKey{cb->id(), ca->id()};
                seen = ct.find(key);
            }
            if (settled) continue;
            const bool known = seen != nullptr;
            const btScalar limit = known ? kKeepDistance : (trigger ? kTriggerEnterDistance : kEnterDistance);
            if (pt.getDistance() >= limit) continue;
            settled = true;  // further points of this pair add nothing this substep
            if (known) {  // still touching, or a pair already met in another manifold
                seen->since = Contacts::kSeenNow;
                continue;
            }
            ct.add(key);
            Contacts::Touch touch{weak(ca), weak(cb), trigger};
            const btVector3 at = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
            touch.point = from_bt(at);
            touch.normal_on_b = from_bt(pt.m_normalWorldOnB);
            touch.velocity_a = from_bt(velocity_at(oa, at));
            touch.velocity_b = from_bt(velocity_at(ob, at));
            ct.entered.push_back(std::move(touch));
        }
    }
    for (Contacts::Pair& p : ct.previous) p.since = p.since == Contacts::kSeenNow ? 0 : p.since + 1;
    std::erase_if(ct.previous, [](const Contacts::Pair& p) { return p.since > kGraceSubsteps; });
}

namespace {
// Runs one handler kind on the scripts of `self`'s object. Every call first checks again that
// both colliders still take part: a handler may hide or destroy either object.
template <class Call>
void deliver(const Weak<Collider>& self, const Weak<Collider>& other, Call&& call) {
    const auto both_in = [&] { return self && other && self->in_world() && other->in_world(); };
    if (!both_in()) return;
    // Listed up front and weakly, since a handler may add or remove scripts on the object while
    // the list is walked.
    std::vector<Weak<Behaviour>> scripts;
    for (Behaviour* b : self->game_object().get_components<Behaviour>()) scripts.push_back(weak(b));
    for (const Weak<Behaviour>& script : scripts) {
        if (!both_in()) return;
        Behaviour* b = script.get();
        if (!b || !b->active_and_enabled()) continue;
        // A handler that throws is logged, and the remaining scripts still get their call.
        try {
            call(*b, *other);
        } catch (const std::exception& e) {
            log::error("handler of '" + b->game_object().name + "' failed: " + e.what());
        } catch (...) {
            log::error("handler of '" + b->game_object().name + "' failed");
        }
    }
}
}  // namespace

void PhysicsWorld::dispatch() {
    if (contacts_->entered.empty()) return;
    std::vector<Contacts::Touch> events;
    // Swapped out so that the list being walked cannot change under a handler, for example when
    // one unloads this world and `entered` is cleared.
    events.swap(contacts_->entered);
    for (const Contacts::Touch& e : events) {
        if (e.trigger) {
            // The volume's scripts first, then those of what entered it.
            const bool a_first = e.a && e.a->is_trigger;
            // When both are triggers, A is treated as the volume. If either collider is gone,
            // deliver() returns without calling anything.
            const Weak<Collider>& volume = a_first ? e.a : e.b;
            const Weak<Collider>& entering = a_first ? e.b : e.a;
            const auto contact = [](Behaviour& b, Collider& other) { b.on_contact(other); };
            deliver(volume, entering, contact);
            deliver(entering, volume, contact);
            continue;
        }
        // Builds the handler call as seen from one side. If A falls at (0, -5, 0) onto a resting
        // B, A is told (0, -5, 0) and B (0, 5, 0), and the normal is mirrored the same way.
        const auto collision = [&](bool side_a) {
            return [&e, side_a](Behaviour& b, Collider& other) {
                Collision c;
                c.other = &other;
                c.point = e.point;
                c.normal = side_a ? e.normal_on_b : -e.normal_on_b;
                c.relative_velocity = side_a ? e.velocity_a - e.velocity_b : e.velocity_b - e.velocity_a;
                b.on_collision(c);
            };
        };
        deliver(e.a, e.b, collision(true));
        deliver(e.b, e.a, collision(false));
    }
}

// ---- queries ----


bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float max_distance, RaycastHit& hit,
                           const GameObject* ignore) const {
    const float len = glm::length(direction);
    if (len < 1e-6f || max_distance <= 0) return false;
    const btVector3 from = to_bt(origin);
    const btVector3 to = to_bt(origin + direction / len * max_distance);
    SolidRay ray(from, to, ignore);
    bt_->world.rayTest(from, to, ray);
    if (!ray.hasHit()) return false;
    hit.collider = collider_of(ray.m_collisionObject, ray.child);
    hit.point = from_bt(ray.m_hitPointWorld);
    hit.normal = from_bt(ray.m_hitNormalWorld);
    hit.distance = float(ray.m_closestHitFraction) * max_distance;
    return hit.collider != nullptr;
}

}  // namespace engine
