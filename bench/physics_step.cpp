// One physics step (1/60 s of game time) of a level's worth of physics: the truck driving
// on a mesh road into a wall of 50 loose bricks, past 20 trigger volumes.
#include <benchmark/benchmark.h>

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

void BM_PhysicsStep(benchmark::State& state) {
    Level level;
    engine::PhysicsWorld& world = level.world();
    int frames = 0;
    for (auto _ : state) {
        world.step(1.f / 60);
        if (++frames % 900 == 0) {  // 15 s: the truck is far past the wall
            state.PauseTiming();
            level.restart();
            state.ResumeTiming();
        }
    }
    state.counters["substeps"] = world.substeps_last_frame();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
