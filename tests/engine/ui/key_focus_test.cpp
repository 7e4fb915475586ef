/*
 * Injects keys, pad, stick and taps, runs frames, and checks which button holds the focus and
 * which was pressed. The focus is worked out as frames run, so each test steps once before reading
 * it. Every button made here is bound to one shared recorder, which notes "text " and the button's
 * name, so its list of calls tells both what was pressed and in what order. The tests share one
 * layout, built in the constructor, and differ in the input they send and in whether the dialog is
 * shown.
 */
#include "engine/ui/key_focus.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/ui/button.h"
#include "tests/engine/ui/button_test_script.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Button;
using engine::Key;

// A menu column (Play, Settings, Quit) with a locked button and one more to the right of it,
// and a dialog that covers the whole screen when shown.
class KeyFocusTest : public test_support::UiFixture {
protected:
    // Both are ready before the body runs, because button() binds through ctx to the object named
    // gm.
    KeyFocusTest() : gm(scene().create_object("gm")), ctx(scene()) {
        recorder = &gm.add_component<test_support::ClickRecorder>();
        menu = &panel("Menu", {0, 0}, {1280, 720});
        play = &button("Play", {0, 100}, menu);
        play->default_focus = true;
        settings = &button("Settings", {0, 0}, menu);
        quit = &button("Quit", {0, -100}, menu);
        quit->cancel = true;
        locked = &button("Locked", {200, 0}, menu);
        // Locked stands between Settings at x 0 and Far at x 400, so a move to the right has to
        // pass over it.
        locked->interactable = false;
        far = &button("Far", {400, 0}, menu);
        hud = &button("Hud", {500, 300}, menu);
        hud->navigable = false;
        dialog = &panel("Dialog", {0, 0}, {1280, 720});
        yes = &button("Yes", {-150, 0}, dialog);
        no = &button("No", {150, 0}, dialog);
        // No is both the dialog's first focus and its cancel, though Yes was made first and stands
        // to its left.
        no->default_focus = no->cancel = true;
        dialog->set_active(false);
    }

    // Centres have y growing upwards: Play at 100 is above Settings at 0. The name doubles as the
    // argument of the click, which is how the recorder tells buttons apart.
    Button& button(const std::string& name, engine::Vec2 centre, engine::GameObject* parent) {
        Button& b = panel(name, centre, {160, 60}, parent).add_component<Button>();
        nlohmann::json binding = {{"target", "gm"}, {"component", "ClickRecorder"}, {"operation", "take_text"}, {"arg", name}};
        EXPECT_EQ(engine::set_field(b, "on_click", nlohmann::json::array({binding}), ctx), "");
        return b;
    }
    // Down and up both go in before the single step, so the key is not held into later frames.
    void press(Key key) {
        input->inject_key_down(key);
        input->inject_key_up(key);
        step();
    }
    const Button* focused() const { return ui->key_focus().focused(); }

    engine::GameObject& gm;
    test_support::PathContext ctx;
    test_support::ClickRecorder* recorder = nullptr;
    engine::GameObject *menu = nullptr, *dialog = nullptr;
    Button *play, *settings, *quit, *locked, *far, *hud, *yes, *no;
};

TEST_F(KeyFocusTest, MainActionFirstThenNearestThatWayPassingOverLockedAndHudButtons) {
    step();
    EXPECT_EQ(focused(), play);
    EXPECT_FALSE(ui->key_focus().ring_shown());  // no key used yet
    struct Case { Key key; const Button* then; };
    // Each case starts where the one before left the focus, so their order matters. Tab goes by
    // rows from the top, left to right within a row: Play, Settings, Far, Quit, then round to
    // Play.
    const Case cases[] = {
        {Key::Down, settings}, {Key::Right, far},  // the locked one between is passed over
        {Key::Right, far},                          // nothing further: the focus stays
        {Key::Left, settings}, {Key::S, quit},      // WASD too
        {Key::Down, quit},     {Key::Up, settings}, {Key::Tab, far}, {Key::Tab, quit}, {Key::Tab, play},
    };
    for (const Case& c : cases) {
        press(c.key);
        EXPECT_EQ(focused(), c.then) << engine::key_name(c.key);
    }
    EXPECT_TRUE(ui->key_focus().ring_shown());
    // Only the down is sent, so Shift stays held through the Tab; it is let go before Return and
    // Space are tried.
    input->inject_key_down(Key::LeftShift);
    press(Key::Tab);
    EXPECT_EQ(focused(), quit);  // Shift+Tab goes back, round the end
    input->inject_key_up(Key::LeftShift);
    press(Key::Return);
    press(Key::Space);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"text Quit", "text Quit"}));
}

TEST_F(KeyFocusTest, APanelOverAnotherTakesTheFocusAndEscapePressesItsCancel) {
    step();
    // Moves off the default button first, so that the later return to Play cannot be mistaken for
    // the old focus being kept.
    press(Key::Down);
    ASSERT_EQ(focused(), settings);
    dialog->set_active(true);
    step();
    EXPECT_EQ(focused(), no);
    EXPECT_EQ(engine::KeyFocus::reachable(eng.scenes()), (std::vector<Button*>{yes, no}));
    press(Key::Escape);  // the dialog's cancel, not the covered menu's
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"text No"});
    dialog->set_active(false);
    step();
    EXPECT_EQ(focused(), play);  // shown again: the main action, not where it was
    // The focus is on Play, yet Quit is pressed, being the menu's cancel.
    press(Key::Escape);
    EXPECT_EQ(recorder->calls.back(), "text Quit");
}

TEST_F(KeyFocusTest, PadMovesPressesAndBacksOutAndAHeldStickMovesOnce) {
    step();
    input->inject_gamepad_connected(true);
    input->inject_gamepad_axis(engine::GamepadAxis::LeftY, -0.9f);
    step();
    EXPECT_EQ(focused(), settings);
    // The stick is still held down for three more frames; a move on each held frame would have
    // reached Quit.
    step(3);
    EXPECT_EQ(focused(), settings);
    // Centred before the D-pad is used, so the next move is the D-pad's alone.
    input->inject_gamepad_axis(engine::GamepadAxis::LeftY, 0);
    input->inject_gamepad_button(engine::GamepadButton::DpadDown, true);
    step();
    EXPECT_EQ(focused(), quit);
    // A presses the focused button, while B and Start press the cancel; here both are Quit, hence
    // three equal calls.
    for (auto b : {engine::GamepadButton::A, engine::GamepadButton::B, engine::GamepadButton::Start}) {
        input->inject_gamepad_button(b, true);
        step();
        input->inject_gamepad_button(b, false);
    }
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"text Quit", "text Quit", "text Quit"}));
}

TEST_F(KeyFocusTest, KeysGoOnFromThePointersPressAndAFullScreenAdTakesThemAll) {
    step();
    // The tap lands on Far's centre, so it clicks the button as well as taking the focus there,
    // which puts "text Far" first in the calls.
    input->inject_tap(0, at(400, 0));
    step();
    EXPECT_EQ(focused(), far);
    EXPECT_FALSE(ui->key_focus().ring_shown());
    press(Key::Left);
    EXPECT_EQ(focused(), settings);

    bool ad_shown = true;
    // Holds ad_shown by reference, so changing the variable below is enough to give the keys back.
    engine::KeyFocus::set_keys_taken([&] { return ad_shown; });
    press(Key::Down);
    press(Key::Escape);
    // Had the keys come through, Down would have moved to Quit and Escape would have pressed it.
    EXPECT_EQ(focused(), settings);
    ad_shown = false;
    press(Key::Return);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"text Far", "text Settings"}));
    // The hook is static and refers to a local of this test, so it must be cleared before the test
    // returns. An ASSERT added above would leave early and skip this.
    engine::KeyFocus::set_keys_taken(nullptr);
}

}  // namespace
