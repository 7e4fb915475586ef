// Every level of the gameplay scene builds from the real scene files without a complaint in
// the log, starts its driving phase and can be finished at its goal.
#include <gtest/gtest.h>

#include "tests/app/e2e/game_session.h"

namespace {

using e2e::GameSession;

class EveryLevel : public testing::TestWithParam<int> {};

TEST_P(EveryLevel, BuildsStartsAndFinishesAtItsGoal) {
    const int n = GetParam();
    const std::string level = "Levels/Level" + std::to_string(n);
    const std::string truck = "Trucks/Truck0";
    GameSession game({"--scene", "GamePlay", "--level", std::to_string(n)});
    game.step_frames(3);
    EXPECT_EQ(game.problems(), std::vector<std::string>{});
    EXPECT_EQ(game.state()["gc"], "GameManager");
    // The skip overlay belongs to the intro of the truck levels only.
    EXPECT_EQ(game.active("Canvas/SkipOverlay"), n >= 3);
    // Level 2 opens in its own streets, the intros of the truck levels move along their roads.
    EXPECT_EQ(game.active(level), n != 1);

    game.must({{"cmd", "call"}, {"object", "GameManager"}, {"component", "GameController"}, {"operation", "START_game"}});
    game.step_frames(30);
    EXPECT_TRUE(game.active(level));
    EXPECT_TRUE(game.active(truck));
    EXPECT_TRUE(game.active("Canvas/HUD"));
    EXPECT_TRUE(game.active("MainCamera"));
    EXPECT_LT(e2e::distance(game.position(truck), game.position("positions/Level" + std::to_string(n) + "Start")), 1.5f);
    EXPECT_EQ(game.field("GameManager", "GameController", "starttime"), true);

    // A plain goal, the dog unit's handover, or the start of the final approach (which ends
    // once the level's final destination is switched on).
    std::string goal;
    for (const char* name : {"/Goal", "/DogUnit", "/FinalApproach"})
        if (game.ask({{"cmd", "find"}, {"object", level + name}}).value("exists", false)) {
            goal = level + name;
            break;
        }
    ASSERT_FALSE(goal.empty()) << "level " << n << " has no goal";
    game.teleport(truck, game.position(goal));
    game.step_seconds(15);
    EXPECT_TRUE(game.active("Canvas/CompletePanel"));
    EXPECT_EQ(game.active("Canvas/CompletePanel/Next"), n != 10);
    EXPECT_EQ(game.pref_int("levels"), n == 10 ? 0 : n);
    EXPECT_EQ(game.pref_int("gamecoins"), 200);
    EXPECT_EQ(game.problems(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, testing::Range(1, 11),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
