// The garage's extremes drive the first truck mission to its goal: the heaviest truck (4) and
// the fastest (5) are neither too heavy nor too quick for the level's road and zones; the
// trucks between them and the patrol truck (the bot's own runs) handle in between.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/app/e2e/bot_console.h"
#include "tests/app/e2e/bot_level.h"

namespace {

class GarageTruck : public testing::TestWithParam<int> {};

TEST_P(GarageTruck, FinishesLevelThreeWithinTheCountdown) {
    const int car = GetParam();
    bot::ConsoleClient game({SIRENHOUND_ASSETS_DIR, "GamePlay", 3});
    ASSERT_TRUE(game.running()) << game.error();
    // The truck the menu would have confirmed, then the scene entered again for it.
    ASSERT_EQ(game.send({{"cmd", "state"}, {"set", {{"Current_car", car}}}}).value("ok", false), true);
    ASSERT_EQ(game.send({{"cmd", "scene"}, {"load", "GamePlay"}}).value("ok", false), true);
    const bot::BotRun run = bot::play_level(game, 3);
    std::printf("[ fleet    ] truck %d: %s after %.1f s of game time, %.1f s of the countdown left\n", car,
                bot::ending_name(run.ending), run.game_time, run.countdown_left);
    EXPECT_EQ(run.ending, bot::Ending::Completed) << run.detail;
    EXPECT_GT(run.countdown_left, 0);
}

INSTANTIATE_TEST_SUITE_P(Garage, GarageTruck, testing::Values(4, 5),
                         [](const testing::TestParamInfo<int>& info) { return "Truck" + std::to_string(info.param); });

}  // namespace
