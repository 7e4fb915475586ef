#pragma once
// A truck on a wide flat road, driven through the keyboard's driving state.
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/driving_controls.h"
#include "engine/vehicle/driving_input.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"

namespace vehicle_test {

using engine::Vec3;

class VehicleTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60;

    // The run's context's parts that the engine is handed; the run's own by default.
    explicit VehicleTest(engine::RunParts parts = {}) : engine_(std::move(parts)) {
        engine_.scenes().set_build_list({{"Road", {}}});
        engine_.scenes().load_now(0);
        engine::GameObject& road = scene().create_object("Road");
        // One huge box: the wheels' rays must still find its top.
        road.transform().set_position({0, -0.5f, 0});
        road.add_component<engine::BoxCollider>().size = {4000, 1, 4000};

        engine::GameObject& t = scene().create_object("Truck");
        t.tag = "Player";
        t.transform().set_position({0, 0.5f, 0});
        auto& box = t.add_component<engine::BoxCollider>();
        box.size = {2, 1.2f, 4.6f};
        box.center = {0, 1.1f, 0};
        body = &t.add_component<engine::Rigidbody>();
        body->set_mass(1400);
        body->set_drag(0.05f);
        body->set_center_of_mass({0, 0.3f, 0});
        truck = &t.add_component<engine::VehicleController>();
        run(1);  // settle on the wheels
    }
    engine::Scene& scene() { return *engine_.scenes().current(); }
    void run(float seconds) {
        for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) engine_.run_frame(kFrame);
    }
    void keys(bool up, bool down = false, bool left = false, bool right = false) {
        engine::DrivingInput::set_keyboard({up, down, left, right, false});
    }
    float heading() const { return engine::yaw_of(body->transform().rotation()); }
    float upright() const { return body->transform().up().y; }

    engine::Engine engine_;
    engine::Rigidbody* body = nullptr;
    engine::VehicleController* truck = nullptr;
};

}  // namespace vehicle_test
