// Cues that play on their own: the countdown's last ten seconds and the buttons' clicks.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "game/audio/countdown_ticks.h"
#include "game/audio/ui_clicks.h"
#include "game/gameplay/game_controller.h"
#include "game/state/shared_state.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

// Checks two scripts that play sounds without being called by the tests: one reads the level
// clock, the other attaches itself to buttons. The countdown test lowers the clock by hand, one
// frame at a time, and records how long each sound lasts. The button test presses a nested button
// and looks at the shared source.
std::shared_ptr<engine::AudioClip> beep(double seconds) {
    auto c = std::make_shared<engine::AudioClip>();
    c->sample_rate = 1000;
    c->set_samples(std::vector<float>(static_cast<size_t>(seconds * 1000), 0.2f));
    return c;
}

using CuesTest = test_support::EngineFixture;

TEST_F(CuesTest, TheLastTenSecondsTickOnceEachAndTheLastThreeHigher) {
    // The level controller only holds the clock here: its object stays hidden.
    engine::GameObject& gm = scene().create_object("GameManager");
    gm.set_active(false);
    auto& controller = gm.add_component<game::GameController>();
    game::GameController::gc = engine::weak(controller);
    controller.Game_timing = 12.5f;
    controller.starttime = true;

    engine::GameObject& cue = scene().create_object("CountdownTicks");
    auto& source = cue.add_component<engine::AudioSource>();
    auto& ticks = cue.add_component<game::CountdownTicks>();
    ticks.tick = beep(0.05);
    ticks.tick_high = beep(0.3);  // told apart by how long they sound

    std::vector<int> lengths;  // frames each tick sounded
    bool was = false;
    while (controller.Game_timing > 0) {
        step();
        controller.Game_timing -= 1.f / 60;
        const bool now = source.is_playing();
        // A change from silent to playing opens a new entry, and each further playing frame
        // lengthens the last one.
        if (now && !was) lengths.push_back(0);
        if (now) ++lengths.back();
        was = now;
        // The clock keeps falling while starttime is false, and the total must still come to ten.
        if (controller.Game_timing < 5 && controller.Game_timing > 4.5f) controller.starttime = false;  // paused
        else controller.starttime = true;
    }
    ASSERT_EQ(lengths.size(), 10u);
    // At 60 frames a second the 0.05 second tick lasts about 3 frames and the 0.3 second one about
    // 18, so 6 separates them. Indexes 7, 8 and 9 are the last three.
    for (size_t i = 0; i < lengths.size(); ++i) EXPECT_EQ(lengths[i] > 6, i >= 7) << "tick " << i;
}

TEST_F(CuesTest, EveryButtonOfTheSceneClicks) {
    engine::GameObject& clicks = scene().create_object("UiClicks");
    auto& source = clicks.add_component<engine::AudioSource>();
    source.clip = beep(0.5);
    clicks.add_component<game::UiClicks>();
    engine::GameObject& panel = scene().create_object("Panel");
    auto& nested = scene().create_object("Resume", &panel).add_component<engine::Button>();
    // One frame lets UiClicks reach the button, though it sits below a panel.
    step();
    EXPECT_FALSE(source.is_playing());
    EXPECT_TRUE(nested.click());
    EXPECT_TRUE(source.is_playing());
    // A second frame would expose a script that adds its click handler again on every update.
    step();
    EXPECT_EQ(nested.on_click.size(), 1u);  // added once
}

}  // namespace
