// One physics step (1/60 s of game time) of a level's worth of physics: the truck driving
// on a mesh road into a wall of 50 loose bricks, past 20 trigger volumes. Its twin builds the
// same world on bare Bullet with the same stepping, so the ratio of the two is our overhead.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/vehicle/driving_input.h"
#include "engine/vehicle/vehicle_controller.h"

namespace {

using engine::Vec3;

struct Level {
    engine::Engine engine;
    engine::Scene* scene = nullptr;
    engine::VehicleController* truck = nullptr;

    Level() {
        engine::log::set_stderr(false);
        engine.scenes().set_build_list({{"Bench", {}}});
        engine.scenes().load_now(0);
        scene = engine.scenes().current();

        // A road of 2 x 40 quads, 20 m wide and 400 m long.
        auto& road = scene->create_object("Road").add_component<engine::MeshCollider>();
        for (int i = 0; i <= 40; ++i) {
            road.vertices.push_back({-10, 0, i * 10.f - 20});
            road.vertices.push_back({10, 0, i * 10.f - 20});
        }
        for (int i = 0; i < 40; ++i) {
            const int a = 2 * i;
            road.indices.insert(road.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }

        for (int i = 0; i < 20; ++i) {
            engine::GameObject& zone = scene->create_object("Zone" + std::to_string(i));
            zone.tag = "CheckPoints";
            zone.transform().set_position({0, 2, 15.f + i * 18});
            auto& box = zone.add_component<engine::BoxCollider>();
            box.size = {18, 4, 2};
            box.is_trigger = true;
        }

        // A wall 10 bricks wide and 5 high, loose.
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 10; ++col) {
                engine::GameObject& brick = scene->create_object("Brick");
                brick.transform().set_position({col * 0.82f - 3.7f, 0.21f + row * 0.41f, 60});
                brick.add_component<engine::BoxCollider>().size = {0.8f, 0.4f, 0.4f};
                brick.add_component<engine::Rigidbody>().set_mass(20);
            }

        engine::GameObject& t = scene->create_object("Truck");
        t.tag = "Player";
        auto& chassis = t.add_component<engine::BoxCollider>();
        chassis.size = {2, 1.2f, 4.6f};
        chassis.center = {0, 1.1f, 0};
        auto& body = t.add_component<engine::Rigidbody>();
        body.set_mass(1400);
        body.set_drag(0.05f);
        body.set_center_of_mass({0, 0.3f, 0});
        truck = &t.add_component<engine::VehicleController>();
        restart();
    }

    ~Level() { engine::DrivingInput::reset_devices(); }

    void restart() {
        truck->place({0, 0.5f, 0}, {1, 0, 0, 0});
        engine::DrivingInput::set_keyboard({true, false, false, false, false});
        for (int i = 0; i < 30; ++i) engine.run_frame(1.f / 60);
    }

    engine::PhysicsWorld& world() { return scene->extension<engine::PhysicsWorld>(); }
};

// A pass is 15 s of driving: the truck starts, breaks through the wall and runs on past it.
// Whole passes only, so every run times the same mix of the impact and the quiet road.
constexpr int kPassFrames = 900;
constexpr int kPasses = 3;

void BM_PhysicsStep(benchmark::State& state) {
    Level level;
    engine::PhysicsWorld& world = level.world();
    int frames = 0;
    for (auto _ : state) {
        world.step(1.f / 60);
        if (++frames % kPassFrames == 0) {
            state.PauseTiming();
            level.restart();
            state.ResumeTiming();
        }
    }
    state.counters["substeps"] = world.substeps_last_frame();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond)->Iterations(kPassFrames * kPasses);

// Wheel rays of a bare-Bullet game: the nearest hit with a contact response, the chassis left
// out (Bullet's default raycaster stops at the first trigger and reports no ground).
struct BareWheelRays : btVehicleRaycaster {
    btCollisionWorld& world;
    const btCollisionObject* chassis;
    BareWheelRays(btCollisionWorld& w, const btCollisionObject* c) : world(w), chassis(c) {}

    struct Solid : btCollisionWorld::ClosestRayResultCallback {
        const btCollisionObject* skip;
        Solid(const btVector3& a, const btVector3& b, const btCollisionObject* s) : ClosestRayResultCallback(a, b), skip(s) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return co != skip && co->hasContactResponse() && ClosestRayResultCallback::needsCollision(proxy);
        }
    };

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        Solid ray(from, to, chassis);
        world.rayTest(from, to, ray);
        if (!ray.hasHit()) return nullptr;
        result.m_hitPointInWorld = ray.m_hitPointWorld;
        result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
        result.m_distFraction = ray.m_closestHitFraction;
        return const_cast<btCollisionObject*>(ray.m_collisionObject);
    }
};

// The same world on bare Bullet: static road and bricks as Bullet bodies, the triggers as
// contact-less objects whose touching pairs are read after each substep, and the same
// raycast vehicle driven at full throttle.
struct BareLevel {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btTriangleMesh road_mesh;
    std::unique_ptr<btBvhTriangleMeshShape> road_shape;
    btBoxShape zone_shape{{9, 2, 1}};
    btBoxShape brick_shape{{0.4f, 0.2f, 0.2f}};
    btBoxShape chassis_box{{1, 0.6f, 2.3f}};
    btCompoundShape chassis_shape;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    btRigidBody* truck = nullptr;
    std::unique_ptr<BareWheelRays> wheel_rays;
    std::unique_ptr<btRaycastVehicle> vehicle;
    int touching = 0;

    BareLevel() {
        world.setGravity({0, -9.81f, 0});
        for (int i = 0; i < 40; ++i) {
            const float z0 = i * 10.f - 20, z1 = z0 + 10;
            road_mesh.addTriangle({-10, 0, z0}, {-10, 0, z1}, {10, 0, z0});
            road_mesh.addTriangle({10, 0, z0}, {-10, 0, z1}, {10, 0, z1});
        }
        road_shape = std::make_unique<btBvhTriangleMeshShape>(&road_mesh, true);
        add_body(0, road_shape.get(), {0, 0, 0});

        for (int i = 0; i < 20; ++i) {
            auto zone = std::make_unique<btCollisionObject>();
            zone->setCollisionShape(&zone_shape);
            zone->setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, 2, 15.f + i * 18}));
            zone->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(zone.get(), btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::DefaultFilter);
            objects.push_back(std::move(zone));
        }

        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 10; ++col)
                add_body(20, &brick_shape, {col * 0.82f - 3.7f, 0.21f + row * 0.41f, 60});

        // Centre of mass 0.3 up: the chassis box sits 0.8 above it.
        chassis_shape.addChildShape(btTransform(btQuaternion::getIdentity(), {0, 0.8f, 0}), &chassis_box);
        truck = add_body(1400, &chassis_shape, {0, 0.8f, 0});
        truck->setActivationState(DISABLE_DEACTIVATION);
        wheel_rays = std::make_unique<BareWheelRays>(world, truck);
        btRaycastVehicle::btVehicleTuning tuning;
        vehicle = std::make_unique<btRaycastVehicle>(tuning, truck, wheel_rays.get());
        vehicle->setCoordinateSystem(0, 1, 2);
        const float x = 0.85f, y = 0.5f - 0.3f;
        const btVector3 mounts[4] = {{-x, y, 1.4f}, {x, y, 1.4f}, {-x, y, -1.4f}, {x, y, -1.4f}};
        for (int i = 0; i < 4; ++i) {
            btWheelInfo& w = vehicle->addWheel(mounts[i], {0, -1, 0}, {-1, 0, 0}, 0.35f, 0.45f, tuning, i < 2);
            w.m_suspensionStiffness = 20;
            w.m_wheelsDampingRelaxation = 2.3f;
            w.m_wheelsDampingCompression = 4.4f;
            w.m_frictionSlip = 2;
            w.m_rollInfluence = 0.1f;
            w.m_maxSuspensionTravelCm = 35;
            w.m_maxSuspensionForce = 1e9f;
        }
        world.addVehicle(vehicle.get());
        restart();
    }

    ~BareLevel() {
        world.removeVehicle(vehicle.get());
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }

    btRigidBody* add_body(float mass, btCollisionShape* shape, btVector3 at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        auto motion = std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at));
        auto body = std::make_unique<btRigidBody>(mass, motion.get(), shape, inertia);
        btRigidBody* raw = body.get();
        world.addRigidBody(raw);
        motions.push_back(std::move(motion));
        objects.push_back(std::move(body));
        return raw;
    }

    void restart() {
        const auto place = [](btRigidBody* b, btVector3 at) {
            b->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
            b->setLinearVelocity({0, 0, 0});
            b->setAngularVelocity({0, 0, 0});
            b->activate(true);
        };
        place(truck, {0, 0.8f, 0});  // the bricks lie where the last pass left them, as in ours
        vehicle->resetSuspension();
        for (int i = 0; i < 30; ++i) frame();
    }

    void frame() {
        const float force = btScalar(1400 * 9) / 4 * (truck->getLinearVelocity().length() < 25 ? 1 : 0);
        for (int i = 0; i < 4; ++i) vehicle->applyEngineForce(force, i);
        for (int s = 0; s < 2; ++s) {
            world.stepSimulation(1.f / 120, 0, 1.f / 120);
            count_trigger_touches();
        }
    }

    // What a game on bare Bullet still has to do for its triggers: read the touching pairs.
    void count_trigger_touches() {
        touching = 0;
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            for (int p = 0; p < manifold->getNumContacts(); ++p)
                if (manifold->getContactPoint(p).getDistance() < 0) {
                    ++touching;
                    break;
                }
        }
    }
};

void BM_BareBulletStep(benchmark::State& state) {
    BareLevel level;
    int frames = 0;
    for (auto _ : state) {
        level.frame();
        if (++frames % kPassFrames == 0) {
            state.PauseTiming();
            level.restart();
            state.ResumeTiming();
        }
    }
    state.counters["touching"] = level.touching;
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond)->Iterations(kPassFrames * kPasses);

}  // namespace

BENCHMARK_MAIN();
