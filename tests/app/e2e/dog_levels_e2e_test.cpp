// Levels 1 and 2 open on the chosen dog: the camera move ends in DoGCam, the dog controls come
// on with that dog to walk, and the truck takes over at the start of the driving part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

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

// Level 1's walk needs the jump: a hurdle stops a dog that walks into it, a jump clears it
// with room to spare and lands within about a second, and the fences keep the dog to the route,
// so walking straight at the truck gets it nowhere.
TEST(DogWalk, TheYardWalkIsFencedAndItsHurdlesNeedTheJump) {
    const std::string walker = "PlayerDogs/PlayerDog0";
    const std::string hurdle = "PoliceEnvironment/DummyCar/YardWalk/Hurdle0";
    constexpr float kHurdleTop = 1.175f;
    const auto key = [](GameSession& game, const char* name, const char* action) {
        game.must({{"cmd", "key"}, {"key", name}, {"action", action}});
    };
    const auto hold = [&](GameSession& game, const char* name, double seconds) {
        key(game, name, "down");
        game.step_seconds(seconds);
        key(game, name, "up");
    };
    {
        GameSession game({"--scene", "GamePlay", "--level", "1"});
        game.step_seconds(4.5);
        ASSERT_TRUE(game.active(walker));
        const float bar = game.position(hurdle)[2];  // the walk heads along -z to it
        ASSERT_LT(bar, game.position(walker)[2]);

        // Into the hurdle without a jump: it stops in front, on its feet.
        float lowest = 1e9f;
        key(game, "up", "down");
        for (int i = 0; i < 36; ++i) {
            game.step_frames(5);
            lowest = std::min(lowest, game.position(walker)[1]);
        }
        key(game, "up", "up");
        EXPECT_GT(game.position(walker)[2], bar + 0.5f) << "walked through the hurdle";
        EXPECT_GT(lowest, -0.15f) << "pushed down through the ground (the yard's top is at -0.05)";

        // Back off, run up and jump 3 units before it.
        hold(game, "down", 0.6);
        game.step_seconds(0.3);
        key(game, "up", "down");
        while (game.position(walker)[2] > bar + 3) game.step_frames(1);
        key(game, "j", "down");
        game.step_frames(1);
        key(game, "j", "up");
        float peak = 0, over = -1, air = 0;
        bool landed = false;
        std::vector<float> p = game.position(walker);
        for (int frame = 0; frame < 150 && !landed; ++frame) {
            const float before = p[2];
            game.step_frames(1);
            p = game.position(walker);
            peak = std::max(peak, p[1]);
            if (before > bar && p[2] <= bar) over = p[1];
            air += 1.f / 60;
            landed = air > 0.2f && p[1] < 0.02f;
        }
        key(game, "up", "up");
        std::printf("[ dog      ] a jump over the hurdle: feet %.2f over the bar's top at the bar, %.2f at the top, "
                    "%.2f s in the air\n", over - kHurdleTop, peak - kHurdleTop, air);
        EXPECT_LT(p[2], bar - 1) << "the jump did not take it over";
        EXPECT_GT(over, kHurdleTop + 0.2f) << "its feet over the bar";
        EXPECT_GT(peak, kHurdleTop + 0.4f);
        EXPECT_TRUE(landed);
        EXPECT_LT(air, 1.2f) << "in the air for " << air << " s";
    }
    {
        // Straight at the truck's meeting point, 43 units away across the yard.
        GameSession game({"--scene", "GamePlay", "--level", "1"});
        game.step_seconds(4.5);
        const std::vector<float> from = game.position(walker);
        const std::vector<float> meet = game.position("PoliceEnvironment/DummyCar/Kutta");
        const float bearing = std::atan2(meet[0] - from[0], meet[2] - from[2]) * 180 / 3.14159265f;
        const float turn = std::remainder(bearing - game.get(walker, "rotation")[1].get<float>(), 360.f);
        hold(game, turn < 0 ? "left" : "right", std::abs(turn) / 150);
        hold(game, "up", 5);
        EXPECT_FALSE(game.active("Canvas/HUD")) << "the walk was skipped";
        EXPECT_GT(e2e::distance(game.position(walker), meet), 20);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, DogLevel, testing::Values(1, 2),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
