// The edges of the shipped levels' roads, with the real truck: driven into a railing on a
// straight, a curve's rail or a hill's wall at speed and at an angle, it bumps and scrapes
// along and stays on the road; driven on into the broken bridge of a closed road (a gap the
// level means it to find), it falls and the level fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/content/build_list.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/driving_input.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/frontend/menucontroller.h"
#include "game/gameplay/game_controller.h"

namespace {

constexpr float kFrame = 1.f / 60;
constexpr float kRoadHalfWidth = 6;

struct Drive {
    const char* where;
    int level;
    int point;          // the level's centre-line point (Path/P<k>, every 20 units of road)
    float lift;         // the road's height there over its usual top (a hill)
    float kmh;
    float angle;        // degrees off the road's heading, right positive
    float seconds;
    bool straight;      // the road runs straight on from the point
    bool falls;         // the level means the truck to fall there
};

void PrintTo(const Drive& d, std::ostream* os) { *os << d.where; }

class ShippedRoad : public testing::TestWithParam<Drive> {
protected:
    ShippedRoad() {
        auto err = engine::content::install_build_list(eng.scenes(), SIRENHOUND_ASSETS_DIR);
        EXPECT_FALSE(err) << err->message();
    }
    engine::GameObject& find(const std::string& path) {
        engine::GameObject* o = eng.scenes().find_path(path);
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }

    engine::Engine eng;
};

TEST_P(ShippedRoad, HoldsTheTruckOrLetsItFallWhereMeant) {
    const Drive& d = GetParam();
    game::Menucontroller::Current_level = d.level;
    ASSERT_EQ(eng.scenes().load_now(2), "");
    eng.run_frame(kFrame);
    game::GameController& gc = *game::GameController::gc.get();
    gc.START_game();
    eng.run_frame(kFrame);

    engine::GameObject& truck = *gc.truck();
    const engine::Transform& mark = find("Levels/Level" + std::to_string(d.level) + "/Path/P" + std::to_string(d.point)).transform();
    const float road_yaw = engine::yaw_of(mark.rotation());
    const engine::Vec3 centre = mark.position();
    const engine::Vec3 right = mark.right();
    const float yaw = road_yaw + d.angle;
    auto& vehicle = *truck.get_component<engine::VehicleController>();
    vehicle.place(centre + engine::Vec3(0, d.lift, 0), engine::euler({0, yaw, 0}));
    const float r = glm::radians(yaw);
    truck.get_component<engine::Rigidbody>()->set_velocity(engine::Vec3(std::sin(r), 0, std::cos(r)) * (d.kmh / 3.6f));
    engine::DrivingInput::set_keyboard({.up = true});

    float lowest = 1e9f, widest = 0;
    bool failed = false;
    for (int i = 0, n = int(d.seconds / kFrame); i < n && !failed; ++i) {
        eng.run_frame(kFrame);
        const engine::Vec3 p = truck.transform().position();
        lowest = std::min(lowest, p.y - d.lift);  // the road's top is at 0
        widest = std::max(widest, std::abs(glm::dot(p - centre, right)));
        failed = gc.rewarded_panel->active_self();
    }
    if (d.falls) {
        EXPECT_TRUE(failed) << d.where;
        EXPECT_LT(lowest, -0.5f) << d.where;
        return;
    }
    EXPECT_FALSE(failed) << d.where << ": the truck went over the edge";
    EXPECT_GT(lowest, -0.5f) << d.where;
    if (d.straight) {
        EXPECT_LT(widest, kRoadHalfWidth + 1) << d.where << ": it left the road";
    }
}

// Level 3's first straight and first curve (right, radius 60) over the lake, level 5's first
// straight on the ridge, level 4's hill over the lake and level 8's fork, where the closed road
// runs on straight to its broken bridge.
INSTANTIATE_TEST_SUITE_P(
    Edges, ShippedRoad,
    testing::Values(Drive{"causeway at 48 km/h, 60 degrees right", 3, 5, 0, 48, 60, 3, true, false},
                    Drive{"causeway at 83 km/h, 60 degrees left", 3, 5, 0, 83, -60, 3, true, false},
                    Drive{"causeway at 83 km/h, 20 degrees right", 3, 5, 0, 83, 20, 3, true, false},
                    Drive{"curve at 83 km/h, 60 degrees out", 3, 12, 0, 83, -60, 3, false, false},
                    Drive{"ridge at 83 km/h, 60 degrees right", 5, 5, 0, 83, 60, 3, true, false},
                    Drive{"hill top at 83 km/h, 60 degrees left", 4, 31, 2.5f, 83, -60, 2, true, false},
                    Drive{"closed road at 83 km/h", 8, 22, 0, 83, 0, 6, true, true}),
    [](const testing::TestParamInfo<Drive>& info) {
        std::string name = info.param.where;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
