/*
 * Checks how steering, throttle and brake are gathered from on-screen controls, keyboard, gamepad
 * and tilt into the one state that DrivingInput::read() returns. Most tests press the controls
 * directly with finger ids and read the result at once; others run frames to see the truck turn,
 * the wheel spring back or the input module's state come through. The static flags in
 * VehicleSettings choose which source steers, and the last test checks that the displayed control
 * follows the wheel flag.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/time/clock.h"
#include "vehicle_fixture.h"

namespace vehicle_test {
namespace {

using engine::DrivingInput;
using engine::VehicleSettings;

class DrivingInputTest : public VehicleTest {
protected:
    // Builds the controls under one HUD object, so that a test can hide them all by switching off
    // their parent. Only the right button has its direction set; the left one keeps the
    // component's default.
    DrivingInputTest() {
        engine::GameObject& hud = scene().create_object("HUD");
        auto control = [&](const char* name) -> engine::GameObject& { return scene().create_object(name, &hud); };
        right = &control("Right").add_component<engine::SteerButton>();
        right->direction = engine::SteerButton::Right;
        left = &control("Left").add_component<engine::SteerButton>();
        wheel = &control("Wheel").add_component<engine::SteeringWheel>();
        gas = &control("Gas").add_component<engine::PedalButton>();
        brake = &control("Brake").add_component<engine::BrakeButton>();
    }

    // These pointers do not own anything: the components belong to objects in the fixture's scene.
    engine::SteerButton* right = nullptr;
    engine::SteerButton* left = nullptr;
    engine::SteeringWheel* wheel = nullptr;
    engine::PedalButton* gas = nullptr;
    engine::BrakeButton* brake = nullptr;
};

TEST_F(DrivingInputTest, TheFlagsPickTheSteeringSource) {
    right->pointer_down(1);
    wheel->pointer_down(2);
    // -120 pixels * 0.75 = -90 degrees, and with full lock at 180 that is a steer of -0.5. The
    // right button stays held as well, so the flags alone decide between 1 and -0.5.
    wheel->pointer_drag(2, {-120, 0});  // half left at 0.75 degrees per pixel
    struct Case {
        bool tilt, wheel, device_tilt;
        float steer;
    };
    const Case cases[] = {
        {false, false, false, 1},    // buttons
        {false, true, false, -0.5f}, // wheel
        {true, true, true, -0.5f},   // the wheel flag wins
        {true, false, true, 0.25f},  // tilt where there is a sensor
        {true, false, false, 1},     // no sensor: the buttons still steer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tilt " << c.tilt << " wheel " << c.wheel << " sensor " << c.device_tilt);
        VehicleSettings::tilt = c.tilt;
        VehicleSettings::wheel = c.wheel;
        // An empty optional stands for a device without a tilt sensor.
        DrivingInput::set_tilt(c.device_tilt ? std::optional<float>(0.25f) : std::nullopt);
        EXPECT_FLOAT_EQ(DrivingInput::read().steer, c.steer);
    }
    // Keyboard steering adds in every mode.
    VehicleSettings::wheel = true;
    keys(false, false, false, true);
    // The wheel gives -0.5 and the right key adds 1, which makes 0.5.
    EXPECT_FLOAT_EQ(DrivingInput::read().steer, 0.5f);
}

TEST_F(DrivingInputTest, SwitchingFlagsWhileDrivingChangesWhatSteersAtOnce) {
    gas->pointer_down(1);
    right->pointer_down(2);
    wheel->pointer_down(3);
    wheel->pointer_drag(3, {-240, 0});  // full left lock
    // Gets the truck rolling first, since the heading changes only while it moves.
    run(2);
    float before = heading();
    run(1);
    EXPECT_GT(engine::delta_angle(before, heading()), 10.f) << "buttons: turning right";
    VehicleSettings::wheel = true;  // the countdown's steering step, mid-drive
    // Leaves half a second for the turn to swing from right to left before the heading is sampled.
    run(0.5f);
    before = heading();
    run(1);
    EXPECT_LT(engine::delta_angle(before, heading()), -10.f) << "wheel: turning left";
    EXPECT_GT(truck->forward_speed(), 5.f) << "the pedal kept working";
}

TEST_F(DrivingInputTest, TheBrakeButtonIsPressedWhileAnyFingerHoldsIt) {
    EXPECT_FALSE(brake->pressed());
    brake->pointer_down(4);
    EXPECT_TRUE(brake->pressed());
    EXPECT_FLOAT_EQ(DrivingInput::read().brake, 1.f);
    brake->pointer_down(5);
    brake->pointer_up(4);
    EXPECT_TRUE(brake->pressed()) << "the second finger still holds it";
    // Releases are matched by finger id, so an unknown id must not end finger 5's hold.
    brake->pointer_up(7);  // a finger that never touched it
    EXPECT_TRUE(brake->pressed());
    brake->pointer_up(5);
    EXPECT_FALSE(brake->pressed());
    EXPECT_FLOAT_EQ(DrivingInput::read().brake, 0.f);

    brake->pointer_down(6);
    // Hiding the parent drops the held fingers. Finger 6 never sends a release here, so the button
    // would otherwise stay pressed; after the HUD returns, the same id can press again.
    brake->game_object().parent()->set_active(false);  // the HUD goes away while held
    EXPECT_FALSE(brake->pressed());
    EXPECT_FLOAT_EQ(DrivingInput::read().brake, 0.f);
    brake->game_object().parent()->set_active(true);
    brake->pointer_down(6);
    EXPECT_TRUE(brake->pressed());
}

TEST_F(DrivingInputTest, KeyboardGamepadAndTiltComeFromTheInputModule) {
    auto& input = engine_.add_module<engine::Input>();
    input.inject_key_down(engine::Key::W);
    input.inject_key_down(engine::Key::A);
    run(kFrame);
    EXPECT_FLOAT_EQ(DrivingInput::read().throttle, 1.f);
    EXPECT_FLOAT_EQ(DrivingInput::read().steer, -1.f);
    input.inject_key_up(engine::Key::W);
    input.inject_key_up(engine::Key::A);
    input.inject_gamepad_connected(true);
    input.inject_gamepad_axis(engine::GamepadAxis::LeftX, 0.5f);
    input.inject_gamepad_axis(engine::GamepadAxis::LeftTrigger, 1);
    // atan(4.9 / 8.5) is about 30 degrees, which the last check expects to give full steering to
    // the left.
    input.inject_tilt(Vec3(-4.9f, -8.5f, 0));  // tilted 30 degrees the other way
    run(kFrame);
    // Clears the tilt set by hand. The tilt injected into the input module still counts, as the
    // last check shows: about -1 from the sensor plus 0.5 from the pad.
    DrivingInput::set_tilt(std::nullopt);
    EXPECT_FLOAT_EQ(DrivingInput::read().steer, 0.5f);
    EXPECT_FLOAT_EQ(DrivingInput::read().throttle, -1.f);
    VehicleSettings::tilt = true;
    EXPECT_NEAR(DrivingInput::read().steer, 0.5f - 1.f, 0.01f) << "the sensor steers, the pad still adds";
}

TEST_F(DrivingInputTest, AFingerSlidingOffAButtonLetsGoButKeepsTheWheel) {
    VehicleSettings::wheel = true;
    engine::PointerEvent e;
    e.pointer_id = 3;
    gas->on_pointer_down(e);
    wheel->on_pointer_down(e);
    // The same event goes to both controls: leaving the target releases the pedal, while the wheel
    // keeps its finger and turns by 40 * 0.75 = 30 degrees.
    e.over_press_target = false;
    e.delta = {40, 0};
    gas->on_pointer_drag(e);
    wheel->on_pointer_drag(e);
    EXPECT_FALSE(gas->pressed());
    EXPECT_TRUE(wheel->pressed());
    EXPECT_FLOAT_EQ(wheel->angle(), 30.f);
}

TEST_F(DrivingInputTest, TheWheelSpringsBackInRealTime) {
    VehicleSettings::wheel = true;
    wheel->pointer_down(1);
    wheel->pointer_drag(1, {100, 0});
    // The first drag gives 75 degrees; this one would add 750 and is cut at 180.
    wheel->pointer_drag(1, {1000, 0});
    EXPECT_FLOAT_EQ(wheel->angle(), 180.f) << "stops at full lock";
    wheel->pointer_up(1);
    engine::Time::set_scale(0);  // paused: the wheel still returns
    run(0.25f);
    // At 540 degrees a second, a quarter second takes off 135 and leaves about 45.
    EXPECT_NEAR(wheel->angle(), 180.f - 540 * 0.25f, 1.f);
    wheel->pointer_down(2);  // caught on the way back
    const float caught = wheel->angle();
    run(0.25f);
    EXPECT_FLOAT_EQ(wheel->angle(), caught);
    wheel->pointer_up(2);
    // The remaining 45 degrees or so need less than a tenth of a second, so this also shows that
    // the wheel stops at 0 and does not swing past it.
    run(0.25f);
    EXPECT_FLOAT_EQ(wheel->angle(), 0.f);
    EXPECT_FLOAT_EQ(DrivingInput::read().steer, 0.f);
    engine::Time::set_scale(1);
}

}  // namespace
}  // namespace vehicle_test

#include "engine/vehicle/steering_controls.h"
#include "engine/vehicle/vehicle_settings.h"

namespace vehicle_test {
namespace {

TEST_F(VehicleTest, OnlyTheSteeringControlOfTheModeIsShown) {
    engine::GameObject& buttons = scene().create_object("SteerButtons");
    engine::GameObject& wheel = scene().create_object("Wheel");
    auto& controls = scene().create_object("HUD").add_component<engine::SteeringControls>();
    controls.buttons = engine::weak(buttons);
    controls.wheel = engine::weak(wheel);
    // Going back to false at the end checks that the buttons return after having been hidden.
    for (bool by_wheel : {false, true, false}) {
        engine::VehicleSettings::wheel = by_wheel;
        run(2 * kFrame);
        EXPECT_EQ(wheel.active_self(), by_wheel);
        EXPECT_EQ(buttons.active_self(), !by_wheel);
    }
}

}  // namespace
}  // namespace vehicle_test
