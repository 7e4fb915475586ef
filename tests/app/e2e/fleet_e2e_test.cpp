// The garage's extremes drive the first truck mission to its goal: the heaviest truck (4) and
// the fastest (5) are neither too heavy nor too quick for the level's road and zones; the
// trucks between them and the patrol truck (the bot's own runs) handle in between.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/app/e2e/bot_console.h"
#include "tests/app/e2e/bot_level.h"
#include "tests/app/e2e/game_session.h"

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

// Every truck of the garage drives with the chosen dog on board: trucks 0 and 1 by the level
// controller's dog copies, the others as part of their own model.
TEST(GarageTruck, EachDrivesWithTheChosenDogOnBoard) {
    constexpr int kDog = 2;
    e2e::GameSession game({"--scene", "GamePlay", "--level", "3"});
    for (int car = 0; car < 6; ++car) {
        SCOPED_TRACE(car);
        game.must({{"cmd", "state"}, {"set", {{"Current_car", car}, {"Current_dog", kDog}}}});
        game.must({{"cmd", "scene"}, {"load", "GamePlay"}});
        game.step_frames(2);
        game.must({{"cmd", "call"}, {"object", "GameManager"}, {"component", "GameController"}, {"operation", "START_game"}});
        game.step_frames(2);
        const std::string dog = "Trucks/Truck" + std::to_string(car) + "/MonsterDog";
        EXPECT_EQ(game.must({{"cmd", "find"}, {"object", dog}})["active_in_hierarchy"], true);
        for (int breed = 0; breed < 5; ++breed)
            EXPECT_EQ(game.active(dog + "/Breed" + std::to_string(breed)), breed == kDog) << breed;
        // Where it rides: on the truck, clear above the wheels.
        const std::vector<float> at = game.position(dog), truck = game.position("Trucks/Truck" + std::to_string(car));
        EXPECT_LT(e2e::distance(at, truck), 3.f);
        EXPECT_GT(at[1] - truck[1], 0.5f);
    }
    EXPECT_EQ(game.problems(), std::vector<std::string>{});
}

}  // namespace
