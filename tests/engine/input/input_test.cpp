/*
 * Drives the input module with injected events and reads the result frame by frame. An injected
 * change shows once the next frame has run, so the tests inject, call frame() and then ask for the
 * state. Press and release marks last one frame, while held keys, pad buttons and pointers carry
 * over until something ends them.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace {

using engine::Input;
using engine::Key;
using engine::PointerPhase;

class InputTest : public testing::Test {
protected:
    InputTest() : in(eng.add_module<Input>()) {}
    void frame() { eng.run_frame(1.f / 60); }
    // Declared ahead of the Input reference, because members are built in this order and the
    // constructor needs the engine to bind it.
    engine::Engine eng;
    Input& in;
};

TEST_F(InputTest, AKeyIsDownForTheFrameAfterItsPressAndHeldUntilReleased) {
    in.inject_key_down(Key::Space);
    EXPECT_FALSE(in.key_down(Key::Space));  // not before the next frame
    frame();
    EXPECT_TRUE(in.key_down(Key::Space));
    EXPECT_TRUE(Input::get().key_down(Key::Space));
    frame();
    EXPECT_FALSE(in.key_down(Key::Space));
    EXPECT_TRUE(in.key_held(Key::Space));
    in.inject_key_down(Key::Space);  // a repeat while held is no new press
    frame();
    EXPECT_FALSE(in.key_down(Key::Space));
    in.inject_key_up(Key::Space);
    frame();
    EXPECT_TRUE(in.key_up(Key::Space));
    EXPECT_FALSE(in.key_held(Key::Space));

    // Pressed and released between two frames: still one press.
    in.inject_key_down(engine::kBackKey);
    in.inject_key_up(engine::kBackKey);
    frame();
    EXPECT_TRUE(in.key_down(Key::Escape));
    EXPECT_FALSE(in.key_held(Key::Escape));
}

TEST_F(InputTest, PointersKeepEveryEventOfAFrameInOrder) {
    in.inject_tap(4, {10, 20});
    in.inject_pointer(5, {100, 100}, PointerPhase::Began);
    frame();
    // The tap gives two events, Began and Ended, and pointer 5 adds a third. The pointers() list
    // keeps one entry per pointer with its latest phase, hence two.
    ASSERT_EQ(in.pointer_inputs().size(), 3u);
    EXPECT_EQ(in.pointer_inputs()[0].phase, PointerPhase::Began);
    EXPECT_EQ(in.pointer_inputs()[1].phase, PointerPhase::Ended);
    ASSERT_EQ(in.pointers().size(), 2u);
    EXPECT_EQ(in.pointers()[0].phase, PointerPhase::Ended);

    in.inject_pointer(5, {110, 95}, PointerPhase::Moved);
    in.inject_pointer(9, {0, 0}, PointerPhase::Moved);  // never pressed: dropped
    frame();
    // Pointer 4 ended last frame and has left the list; pointer 5 went from (100, 100) to (110,
    // 95).
    ASSERT_EQ(in.pointers().size(), 1u);
    EXPECT_EQ(in.pointers()[0].delta, engine::Vec2(10, -5));
    EXPECT_EQ(in.pointer_inputs().size(), 1u);
    frame();
    EXPECT_EQ(in.pointers()[0].phase, PointerPhase::Stationary);
    EXPECT_TRUE(in.pointer_inputs().empty());
}

TEST_F(InputTest, GamepadAndTilt) {
    in.inject_gamepad_connected(true);
    in.inject_gamepad_axis(engine::GamepadAxis::LeftX, -2);
    in.inject_gamepad_axis(engine::GamepadAxis::RightTrigger, -1);
    in.inject_gamepad_button(engine::GamepadButton::A, true);
    in.inject_tilt(engine::Vec3(0, -9.8f, 0));
    frame();
    // Values out of range are clamped: the stick's -2 becomes -1, while a trigger has no negative
    // side, so its -1 becomes 0.
    EXPECT_EQ(in.gamepad().axis(engine::GamepadAxis::LeftX), -1);
    EXPECT_EQ(in.gamepad().axis(engine::GamepadAxis::RightTrigger), 0);
    EXPECT_TRUE(in.gamepad_button_down(engine::GamepadButton::A));
    ASSERT_TRUE(in.tilt());
    frame();
    EXPECT_FALSE(in.gamepad_button_down(engine::GamepadButton::A));
    EXPECT_TRUE(in.gamepad().button(engine::GamepadButton::A));
    // No release is injected for A: disconnecting must let go of the button by itself, or it would
    // stay held with no pad there.
    in.inject_gamepad_connected(false);
    frame();
    EXPECT_FALSE(in.gamepad().button(engine::GamepadButton::A));
}

}  // namespace
