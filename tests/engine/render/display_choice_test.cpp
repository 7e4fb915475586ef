#include "engine/render/display_choice.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/render/display_keys.h"
#include "engine/platform/settings.h"
#include "engine/prefs/prefs.h"

namespace {

namespace display = engine::display;

// The settings file starts the choice, a cap there that means nothing keeps the default (told
// once, at start), and the player's choice in the store wins over the file.
TEST(DisplayChoice, TheFileStartsItABadCapKeepsTheDefaultAndTheStoreWins) {
    engine::settings::store<bool>("display.fullscreen", true);
    engine::settings::store<int>("display.frame_cap", 5000);
    engine::log::take_new_lines();
    display::Choice c = display::chosen(true);
    EXPECT_EQ(c, (display::Choice{true, true, display::kDisplayRate}));
    const auto said = engine::log::take_new_lines();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].text,
              "Setting display.frame_cap: 5000 is not a frame rate (-1, 0, or 1 to 1000); its default stays (-1)");
    display::chosen();
    EXPECT_TRUE(engine::log::take_new_lines().empty());

    display::choose({false, false, 144});
    EXPECT_EQ(display::chosen(), (display::Choice{false, false, 144}));
    EXPECT_EQ(engine::prefs::get_int("frame_cap"), 144);
    engine::prefs::set_int("frame_cap", -7);  // a store edited by hand: the file's cap again
    EXPECT_EQ(display::chosen().frame_cap, display::kDisplayRate);
}

// F11 is a key of the run's input like any other: the frame it goes down flips the stored
// fullscreen choice (as the settings panel's row does), so a replay of the run keeps the same.
TEST(DisplayChoice, F11FlipsTheStoredFullscreenChoiceTheFrameItGoesDown) {
    engine::Engine engine;
    auto& input = engine.add_module<engine::Input>();
    engine.add_module<display::DisplayKeys>();
    display::choose({false, true, 60});
    auto frame = [&] { engine.run_frame(1.f / 60); };
    input.inject_key_down(engine::Key::F11);
    frame();
    EXPECT_EQ(display::chosen(), (display::Choice{true, true, 60}));
    EXPECT_EQ(engine::prefs::get_int("fullscreen"), 1);
    frame();  // still held: no second flip
    input.inject_key_up(engine::Key::F11);
    input.inject_key_down(engine::Key::F10);
    frame();
    EXPECT_TRUE(display::chosen().fullscreen);
    input.inject_key_down(engine::Key::F11);
    frame();
    EXPECT_FALSE(display::chosen().fullscreen);
}

// The resolution scale the same way: the file's, then the store's in whole percent; a share the
// store cannot hold reads as the file's again.
TEST(DisplayChoice, TheRenderScaleStartsFromTheFileAndTheStoreWins) {
    EXPECT_EQ(display::chosen_render_scale(), display::kAutoScale);
    EXPECT_EQ(display::render_scale_steps().front(), display::kAutoScale);
    engine::settings::store<double>("window.render_scale", 0.8);
    EXPECT_NEAR(display::chosen_render_scale(), 0.8f, 1e-6f);
    display::choose_render_scale(display::kAutoScale);
    EXPECT_EQ(display::chosen_render_scale(), display::kAutoScale);
    display::choose_render_scale(2.f / 3);
    EXPECT_EQ(engine::prefs::get_int("render_scale"), 67);
    EXPECT_NEAR(display::chosen_render_scale(), 0.67f, 1e-6f);
    engine::prefs::set_int("render_scale", 250);
    EXPECT_NEAR(display::chosen_render_scale(), 0.8f, 1e-6f);
}

}  // namespace
