/*
 * Checks the way from a settings list or a raw input event to an action. Binding lists are stored
 * as text, parsed into keys and pad buttons, and compared along with the errors logged on the way.
 * Injected events pass through an engine frame before the actions are read. The key names and
 * characters are checked by converting them there and back.
 */
#include "engine/input/bindings.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"

namespace {

using engine::Action;
using engine::Key;

TEST(Bindings, TheSettingsFileRebindsAnActionAndABadListKeepsTheDefaultWithAReason) {
    engine::settings::store<engine::settings::TextList>("controls.jump", {"k", "pad:y"});
    engine::settings::store<engine::settings::TextList>("controls.handbrake", {"space", "pad:z"});
    engine::settings::store<engine::settings::TextList>("controls.forward", {"up", "wobble"});
    // Empties the log of earlier lines, so the errors gathered below come from from_settings
    // alone.
    engine::log::take_new_lines();
    const engine::Bindings b = engine::Bindings::from_settings();

    EXPECT_EQ(b.of(Action::Jump).keys, std::vector<Key>{Key::K});
    EXPECT_EQ(b.of(Action::Jump).buttons, std::vector<engine::GamepadButton>{engine::GamepadButton::Y});
    EXPECT_EQ(b.of(Action::Handbrake).keys, std::vector<Key>{Key::Space});  // the default, whole
    // The entry "up" is valid, yet one bad entry rejects the whole list: keeping the good half
    // would give Up without W.
    EXPECT_EQ(b.of(Action::Forward).keys, (std::vector<Key>{Key::Up, Key::W}));
    std::vector<std::string> errors;
    for (const auto& line : engine::log::take_new_lines())
        if (line.level == engine::log::Level::Error) errors.push_back(line.text);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Setting controls.forward: 'wobble' is neither a key nor a pad button (\"pad:a\"); its default "
                          "stays (Up / W)",
                          "Setting controls.handbrake: 'pad:z' is neither a key nor a pad button (\"pad:a\"); its default "
                          "stays (Space / pad A)"}));
}

TEST(Bindings, AnActionIsHeldByAnyOfItsKeysAndPadButtons) {
    engine::Engine eng;
    auto& in = eng.add_module<engine::Input>();
    in.inject_key_down(Key::W, U'z');  // W's place, whatever the layout prints on it
    eng.run_frame(1.f / 60);
    EXPECT_TRUE(in.held(Action::Forward));
    EXPECT_TRUE(in.pressed(Action::Forward));
    EXPECT_FALSE(in.held(Action::Reverse));
    in.inject_gamepad_connected(true);
    in.inject_gamepad_button(engine::GamepadButton::Start, true);
    eng.run_frame(1.f / 60);
    // W is still down but went down a frame earlier, so this frame brings no new press.
    EXPECT_FALSE(in.pressed(Action::Forward));
    EXPECT_TRUE(in.pressed(Action::Back));
}

TEST(KeyNames, EveryNamedKeyReadsBackAndKeycodesAreOneCharacter) {
    for (int code = 0; code < 300; ++code)
        if (auto key = engine::key_from_scancode(code)) {
            EXPECT_EQ(engine::key_from_name(engine::key_name(*key)), key);
        }
    EXPECT_EQ(engine::key_from_name("Space"), Key::Space);
    EXPECT_EQ(engine::key_from_name("back"), Key::Escape);
    EXPECT_EQ(engine::key_from_name("f13"), std::nullopt);
    EXPECT_EQ(engine::key_from_scancode(26), Key::W);
    // These characters take one, two, three and four bytes in UTF-8, and each still counts as one
    // character.
    for (const char* text : {"z", "é", "€", "😀"})
        EXPECT_EQ(engine::keycode_text(*engine::keycode_from_text(text)), text);
    // No character, two characters and two malformed UTF-8 texts: each must give nullopt, not a
    // partial result.
    for (const char* text : {"", "zz", "\xc3", "\xed\xa0\x80"}) {
        EXPECT_EQ(engine::keycode_from_text(text), std::nullopt);
    }
}

}  // namespace
