#include "game/motion/wheel_spin.h"

#include <cmath>

#include "motion_fixture.h"

namespace motion_test {
namespace {

class WheelSpinTest : public MotionTest {
protected:
    // A car at the origin, nose along +z, with two wheels of radius 0.5.
    void make_car() {
        load([&](Scene& s) {
            GameObject& body = place(s, "Car", {0, 0, 0});
            spin_ = &body.add_component<game::WheelSpin>();
            spin_->radius = 0.5f;
            for (const char* name : {"WheelL", "WheelR"}) {
                GameObject& w = s.create_object(name);
                w.set_parent(&body);
                spin_->wheels.push_back(engine::weak(w));
            }
        });
        step();
    }
    GameObject& car() { return spin_->game_object(); }
    // Where a wheel's top has turned to, in the car's axes.
    Vec3 wheel_top(int k) { return spin_->wheels[size_t(k)]->transform().local_rotation() * Vec3(0, 1, 0); }

    game::WheelSpin* spin_ = nullptr;
};

// Each wheel turns by the distance rolled along the nose over the tyre's radius: forwards
// brings the top towards the nose, backwards away; sliding sideways or being put somewhere far
// off turns nothing.
TEST_F(WheelSpinTest, TurnsByTheDistanceRolledAlongTheNose) {
    struct Case {
        const char* name;
        Vec3 moved;
        float yaw;  // the car's heading, degrees
        float turned;  // radians
    };
    for (const Case& c : {Case{"forward", {0, 0, 0.4f}, 0, 0.8f}, Case{"backward", {0, 0, -0.25f}, 0, -0.5f},
                          Case{"heading east", {0.4f, 0, 0}, 90, 0.8f}, Case{"sideways", {0.4f, 0, 0}, 0, 0},
                          Case{"put far off", {0, 0, 40}, 0, 0}}) {
        SCOPED_TRACE(c.name);
        make_car();
        car().transform().set_rotation(engine::euler({0, c.yaw, 0}));
        car().transform().set_position(c.moved);
        step();
        for (int k : {0, 1}) expect_near(wheel_top(k), {0, std::cos(c.turned), std::sin(c.turned)}, 1e-4f);
    }
}

TEST_F(WheelSpinTest, KeepsTurningFrameAfterFrame) {
    make_car();
    for (int n = 1; n <= 30; ++n) {
        car().transform().set_position({0, 0, 0.1f * n});
        step();
    }
    const float turned = 30 * 0.1f / 0.5f;
    expect_near(wheel_top(0), {0, std::cos(turned), std::sin(turned)}, 1e-3f);
}

}  // namespace
}  // namespace motion_test
