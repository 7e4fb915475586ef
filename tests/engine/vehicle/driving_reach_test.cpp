// The keyboard and the gamepad stand in for the on-screen driving controls: they drive exactly
// while a finger on those controls would press one, and hold the brake button as a finger would.
#include <gtest/gtest.h>

#include "engine/vehicle/driving_controls.h"
#include "engine/vehicle/driving_input.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::DrivingInput;

class DrivingReach : public test_support::UiFixture {
protected:
    DrivingReach() {
        hud = &panel("HUD", {0, 0}, {1280, 720});
        hud->get_component<engine::Image>()->raycast_target = false;
        gas = &panel("Gas", {500, -250}, {150, 200}, hud).add_component<engine::PedalButton>();
        brake = &panel("Brake", {320, -250}, {150, 120}, hud).add_component<engine::BrakeButton>();
        cover = &panel("Panel", {0, 0}, {1280, 720});  // drawn over the HUD
        cover->set_active(false);
        input->inject_gamepad_connected(true);
        input->inject_gamepad_axis(engine::GamepadAxis::RightTrigger, 1);
        input->inject_key_down(engine::Key::Space);
        step();
    }

    engine::GameObject* hud = nullptr;
    engine::GameObject* cover = nullptr;
    engine::PedalButton* gas = nullptr;
    engine::BrakeButton* brake = nullptr;
};

TEST_F(DrivingReach, DevicesDriveOnlyWhereAFingerWouldPressAControl) {
    struct Case {
        const char* name;
        bool hud, cover;
        bool drives;
    };
    const Case cases[] = {
        {"controls shown", true, false, true},
        {"a panel over them", true, true, false},
        {"controls hidden", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hud->set_active(c.hud);
        cover->set_active(c.cover);
        const engine::DrivingActions a = DrivingInput::read();
        EXPECT_FLOAT_EQ(a.throttle, c.drives ? 1.f : 0.f);
        EXPECT_EQ(a.handbrake, c.drives);
        EXPECT_EQ(brake->held(), c.drives) << "the handbrake key holds the brake button";
        EXPECT_FALSE(brake->pressed()) << "no finger on it";
        EXPECT_FLOAT_EQ(a.brake, 0.f) << "the button brakes for a finger only";
    }
    // A control that only some other element covers still takes touches: the pedal is enough.
    hud->set_active(true);
    cover->set_active(false);
    engine::GameObject& notice = panel("Notice", {320, -250}, {200, 200});
    EXPECT_FALSE(brake->takes_touch());
    EXPECT_TRUE(gas->takes_touch());
    EXPECT_FLOAT_EQ(DrivingInput::read().throttle, 1.f);
    notice.set_active(false);
    EXPECT_TRUE(brake->takes_touch());
}

}  // namespace
