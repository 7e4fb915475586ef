// The simulated ads in a running level, through the real binary: a full-screen ad takes the
// keyboard and the pad from the truck while it shows.
#include <gtest/gtest.h>

#include "tests/app/e2e/game_session.h"

namespace {

using e2e::GameSession;
using e2e::json;

// Level 3 from the menu, so the loading screen has started the ad networks; driving once the
// countdown's lights are out.
void to_level_three(GameSession& game) {
    game.step_seconds(7);
    ASSERT_EQ(game.must({{"cmd", "scene"}})["name"], "newsp");
    game.must({{"cmd", "state"}, {"set", {{"Current_level", 3}}}});
    game.must({{"cmd", "scene"}, {"load", "GamePlay"}});
    game.step_frames(2);
    game.click("Canvas/SkipOverlay/Skip");
    game.step_seconds(4);
}

double speed(GameSession& game) { return game.state()["vehicles"][0]["speed"].get<double>(); }

// Keys and the pad held or pressed under the interstitial move nothing, and a key held from
// before lets go; once it has gone, the same keys drive.
TEST(AdsInPlay, TheInterstitialTakesTheKeysAndThePadFromTheTruck) {
    GameSession game({});
    to_level_three(game);
    const auto key = [&](const char* k, const char* action) {
        game.must({{"cmd", "key"}, {"key", k}, {"action", action}});
    };
    const auto trigger = [&](double v) { game.must({{"cmd", "pad"}, {"axis", "right_trigger"}, {"value", v}}); };
    game.must({{"cmd", "pad"}, {"connected", true}});
    key("d", "down");  // held into the ad
    game.step_frames(1);
    game.must({{"cmd", "call"}, {"object", "AdsManager"}, {"component", "AdsManager"}, {"operation", "ShowInterstitial"}});
    game.step_frames(1);
    ASSERT_EQ(game.must({{"cmd", "ads"}})["state"]["screen"]["kind"], "interstitial");
    key("w", "down");
    trigger(1);
    game.must({{"cmd", "pad"}, {"button", "a"}});
    game.step_seconds(1.5);
    const json truck = game.state()["vehicles"][0];
    EXPECT_LT(truck["speed"].get<double>(), 0.5);
    EXPECT_EQ(truck["throttle"], 0);
    EXPECT_EQ(truck["steer"], 0);

    game.step_seconds(2);
    ASSERT_TRUE(game.must({{"cmd", "ads"}})["state"]["screen"].is_null());
    key("w", "up");
    key("w", "down");
    game.step_seconds(1.5);
    EXPECT_GT(speed(game), 3) << "the key drives again";
    key("w", "up");
    trigger(0);
    game.step_frames(1);
    trigger(1);
    game.step_seconds(0.5);
    EXPECT_GT(game.state()["vehicles"][0]["throttle"].get<double>(), 0.9) << "so does the pad";
    EXPECT_EQ(game.problems(), std::vector<std::string>{});
}

}  // namespace
