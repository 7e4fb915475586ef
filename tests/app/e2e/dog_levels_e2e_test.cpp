// Levels 1 and 2 open on the chosen dog: the camera move ends in DoGCam, the dog controls come
// on with that dog to walk, and the truck takes over at the start of the driving part.
#include <gtest/gtest.h>

#include "tests/app/e2e/game_session.h"

namespace {

using e2e::GameSession;

class DogLevel : public testing::TestWithParam<int> {};

TEST_P(DogLevel, OpensOnTheChosenDogAndHandsItToThePlayer) {
    const int level = GetParam();
    constexpr int kDog = 3;
    GameSession game({"--scene", "GamePlay", "--level", std::to_string(level)});
    game.must({{"cmd", "state"}, {"set", {{"Current_dog", kDog}}}});
    game.must({{"cmd", "scene"}, {"load", "GamePlay"}});
    const std::string openings = level == 1 ? "PoliceEnvironment/DummyCar/DogOpening"
                                            : "Levels/Level2/DogMission/DogWalk/DogOpening";
    const std::string chosen = openings + "/OpeningDog" + std::to_string(kDog);
    const std::string walker = level == 1 ? "PlayerDogs/PlayerDog" + std::to_string(kDog) : chosen + "/Walker";

    game.step_seconds(1);
    EXPECT_TRUE(game.active(chosen));
    EXPECT_FALSE(game.active(openings + "/OpeningDog0"));
    EXPECT_FALSE(game.active("Canvas/DogControls")) << "the opening is still running";
    EXPECT_FALSE(game.active(walker));

    game.step_seconds(3.5);
    EXPECT_TRUE(game.active("Canvas/DogControls"));
    EXPECT_TRUE(game.active(walker));
    EXPECT_FALSE(game.active(level == 1 ? chosen : chosen + "/Opening")) << "the opening's view is gone";
    EXPECT_EQ(game.field("Canvas/DogControls", "onclickCanves", "player"), walker);
    for (int breed = 0; breed < 5; ++breed) {
        const std::string yard_walker = "PlayerDogs/PlayerDog" + std::to_string(breed);
        EXPECT_EQ(game.active(yard_walker), yard_walker == walker) << "a walker of another breed walks along";
    }

    // The arrow key walks it through the joystick.
    const auto from = game.position(walker);
    game.must({{"cmd", "key"}, {"key", "up"}, {"action", "down"}});
    game.step_seconds(1);
    game.must({{"cmd", "key"}, {"key", "up"}, {"action", "up"}});
    EXPECT_NEAR(e2e::distance(from, game.position(walker)), 15, 1.5f);

    game.must({{"cmd", "call"}, {"object", "GameManager"}, {"component", "GameController"}, {"operation", "START_game"}});
    game.step_frames(3);
    EXPECT_TRUE(game.active("Canvas/HUD"));
    EXPECT_FALSE(game.active("Canvas/DogControls"));
    EXPECT_FALSE(game.active(walker)) << "the walking dog leaves with the truck";
    EXPECT_EQ(game.problems(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Levels, DogLevel, testing::Values(1, 2),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
