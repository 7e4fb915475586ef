#pragma once
// The physics of one scene on Bullet: a fixed substep fed with scaled frame time, transforms
// that scripts moved pushed into the world before the step, bodies written back to their
// transforms after it, then trigger and collision handlers. Made on first use by a collider
// or rigid body: scene.extension<PhysicsWorld>().
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Rigidbody;

// Engine parts that act on bodies in every substep (the vehicle).
class PhysicsStepHook {
public:
    virtual ~PhysicsStepHook() = default;
    virtual void before_substep(float dt) = 0;
    // After the substeps of a frame and the write-back of transforms, before the handlers.
    virtual void after_step() {}
    // The world is going away with its scene; drop every pointer into it.
    virtual void world_closing() = 0;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    float distance = 0;
};

class PhysicsWorld : public SceneExtension {
public:
    static constexpr float kSubstep = 1.f / 120;
    // A frame that would need more substeps than this drops the rest (a long stall must not
    // make the next frames slower still).
    static constexpr int kMaxSubsteps = 8;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    void step(float scaled_dt) override;
    void unloading() override;

    Vec3 gravity() const { return gravity_; }
    void set_gravity(const Vec3& g);

    // Nearest solid (non-trigger) collider along a ray, if any within max_distance; colliders of
    // `ignore`, its parents and its children left out.
    bool raycast(const Vec3& origin, const Vec3& direction, float max_distance, RaycastHit& hit,
                 const GameObject* ignore = nullptr) const;

    Scene& scene() const { return scene_; }
    int substeps_last_frame() const { return substeps_last_frame_; }

    // Engine side.
    btDiscreteDynamicsWorld& dynamics();
    void add_hook(PhysicsStepHook& hook);
    void remove_hook(PhysicsStepHook& hook);

private:
    friend class Collider;
    friend class Rigidbody;
    struct Bullet;
    struct Contacts;

    void add_body(Rigidbody& body);
    void insert_body(Rigidbody& body, bool kinematic);  // into Bullet, with its filter group
    void remove_body(Rigidbody& body);
    void add_collider(Collider& collider);
    void remove_collider(Collider& collider);
    // Puts every collider of the object (and of its children, whose grouping depends on the
    // bodies above them) where it belongs now: in its body, on its own, or out of the world.
    void refresh_tree(GameObject& obj);
    void place(Collider& collider);
    void place_alone(Collider& collider, bool riding);
    void push_alone(Collider& collider);
    void unplace(Collider& collider);
    void forget_contacts(const Collider& collider);

    void sync_in();
    void substep(float dt);
    void collect_contacts();
    void sync_out();
    void dispatch();

    Scene& scene_;
    Vec3 gravity_{0, -9.81f, 0};
    std::unique_ptr<Bullet> bt_;
    std::unique_ptr<Contacts> contacts_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;  // every collider in this world
    std::vector<PhysicsStepHook*> hooks_;
    double accumulator_ = 0;
    int substeps_last_frame_ = 0;
    bool unloading_ = false;
};

}  // namespace engine
