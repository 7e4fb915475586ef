// The level-completion bot: its driver on its own, then whole levels through the automation
// console, first on a small level of its own, then on the game's levels 3 to 10.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bot_level.h"

namespace {

using bot::Ending;
using bot::Keys;
using bot::Point;
using bot::Pose;
using bot::RouteFollower;

constexpr float kTick = 0.05f;

// A truck at the origin facing +z, on a straight route along +z.
RouteFollower straight_ahead(float offset_x = 0) { return RouteFollower({{offset_x, 0}, {offset_x, 200}}, {}); }

TEST(BotDriver, SteersTowardsTheLineAndHoldsStraightOnIt) {
    struct Case {
        float line_x;
        bool left, right;
    } cases[] = {{4, false, true}, {-4, true, false}, {0, false, false}};
    for (const Case& c : cases) {
        RouteFollower driver = straight_ahead(c.line_x);
        const Keys keys = driver.decide({{0, 0}, 0, 10}, kTick);
        EXPECT_EQ(keys.left, c.left) << "line at x " << c.line_x;
        EXPECT_EQ(keys.right, c.right) << "line at x " << c.line_x;
        EXPECT_TRUE(keys.up);
    }
}

TEST(BotDriver, TapsTheSteeringKeyToHoldAPartialLock) {
    // A wide circle needs far less than full lock: the key cannot stay held.
    std::vector<Point> arc;
    for (int i = 0; i <= 40; ++i) arc.push_back({100 - 100 * std::cos(i * 0.02f), 100 * std::sin(i * 0.02f)});
    RouteFollower driver(arc, {});
    int held = 0, released = 0;
    for (int i = 0; i < 40; ++i) {
        const Keys k = driver.decide({{0, 0}, 0, 12}, kTick);
        EXPECT_FALSE(k.left);
        (k.right ? held : released)++;
    }
    EXPECT_GT(held, 0);
    EXPECT_GT(released, 0);
}

TEST(BotDriver, SlowsBeforeASharpTurnAndBrakesIntoItAtTopSpeed) {
    // 60 units north, then a right angle to the east.
    RouteFollower driver({{0, 0}, {0, 60}, {60, 60}}, {});
    EXPECT_FLOAT_EQ(driver.speed_limit(0, 20), 25);  // the turn is beyond the horizon
    const float near = driver.speed_limit(45, 30), at = driver.speed_limit(58, 30);
    EXPECT_LT(at, 10);
    EXPECT_LT(at, near);
    EXPECT_LT(near, 25);
    // Close to the corner at top speed: brake, never throttle.
    const Keys k = driver.decide({{0, 45}, 0, 25}, kTick);
    EXPECT_TRUE(k.down);
    EXPECT_FALSE(k.up);
}

TEST(BotDriver, BacksOffWhenStuckThenDrivesOn) {
    RouteFollower driver({{0, 0}, {10, 30}, {10, 200}}, {});
    const Pose stuck{{0, 0}, 0, 0};
    float t = 0;
    while (!driver.backing_off() && t < 5) {
        EXPECT_TRUE(driver.decide(stuck, kTick).up);
        t += kTick;
    }
    ASSERT_TRUE(driver.backing_off()) << "never gave up pushing";
    EXPECT_NEAR(t, 1.5f, 0.11f);
    // The route is to the right: backing up, the wheels turn left.
    const Keys back = driver.decide(stuck, kTick);
    EXPECT_TRUE(back.down);
    EXPECT_TRUE(back.left);
    while (driver.backing_off()) driver.decide({{0, -1}, 0, -3}, kTick);
    EXPECT_TRUE(driver.decide({{0, -2}, 0, 0}, kTick).up);
}

TEST(BotDriver, KeepsItsPlaceOnAHairpinAndGoesStraightOnPastTheEnd) {
    // Up and back down a lane 8 units over: the far leg passes close to the start.
    RouteFollower driver({{0, 0}, {0, 50}, {8, 50}, {8, 0}}, {});
    driver.decide({{0, 48}, 0, 5}, kTick);
    driver.decide({{7, 45}, 180, 5}, kTick);
    EXPECT_NEAR(driver.progress(), 63, 0.5f);
    driver.decide({{1, 10}, 180, 5}, kTick);  // nearer the first leg, but that is behind it
    EXPECT_GT(driver.progress(), 90);
    const Point past = driver.point_at(driver.length() + 10);
    EXPECT_NEAR(past.x, 8, 1e-3);
    EXPECT_NEAR(past.z, -10, 1e-3);
}

TEST(BotConsole, AGameThatCannotStartAnswersEveryRequestWithAnError) {
    bot::ConsoleClient game({"/nonexistent/assets", "GamePlay", 3});
    const bot::json answer = game.send({{"cmd", "step"}, {"frames", 1}});
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer["error"].get<std::string>().find("the game has gone"), std::string::npos) << answer;
    EXPECT_FALSE(game.running());
    EXPECT_NE(game.log_text().find("--assets"), std::string::npos) << game.log_text();
    EXPECT_EQ(game.send_all({{{"cmd", "state"}}, {{"cmd", "state"}}}).size(), 2u);
}

std::string fixture_assets() { return std::string(SIRENHOUND_TESTS_DIR) + "/app/e2e/fixture_bot"; }

void report(int level, const bot::BotRun& run) {
    if (run.dog.walk > 0)
        std::printf("[ bot      ] level %d: opening %.1f s, the dog walked to the truck in %.1f s of game time with %d "
                    "jumps\n",
                    level, run.dog.opening, run.dog.walk, run.dog.jumps);
    std::printf("[ bot      ] level %d: %s after %.1f s of game time, countdown %.1f of %.1f s left, %.0f of %.0f "
                "units of route, %.1f s in slow motion%s%s\n",
                level, bot::ending_name(run.ending), run.game_time, run.countdown_left, run.countdown_start,
                run.progress, run.route_length, run.slow_motion, run.detail.empty() ? "" : ": ", run.detail.c_str());
}

// Level 3 of the fixture has checkpoints and a goal only; level 4 has route markers,
// right-angle bends and a slow-motion show on the way.
class BotOnFixture : public testing::TestWithParam<int> {};

TEST_P(BotOnFixture, DrivesFromSkipToTheCompletePanel) {
    const int level = GetParam();
    bot::ConsoleClient game({fixture_assets(), "GamePlay", level});
    ASSERT_TRUE(game.running()) << game.error();
    const bot::LevelRoute route = bot::read_route(game, level);
    EXPECT_EQ(route.source, level == 3 ? "checkpoints" : "route markers");

    const bot::BotRun run = bot::play_level(game, level);
    report(level, run);
    ASSERT_EQ(run.ending, Ending::Completed) << run.detail << "\n" << game.log_text();
    EXPECT_GT(run.countdown_left, 0);
    // Some 200 units of road at no more than 25 units a second: it drove there.
    EXPECT_GT(run.game_time, 8);
    if (level == 4) {
        EXPECT_NEAR(run.slow_motion, 2, 0.2) << "the body-camera show runs 2 s at a quarter speed";
    }
    if (level == 3) {
        const bot::json state = game.send({{"cmd", "state"}});
        EXPECT_EQ(state["LastCheckpoint"], "Levels/Level3/Checkpoint2");
        EXPECT_EQ(game.send({{"cmd", "get"}, {"object", "Levels/Level3/Checkpoint1"}, {"property", "active"}})["value"],
                  false);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, BotOnFixture, testing::Values(3, 4),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

TEST(BotOnFixtureLevel, ReportsALevelWithoutAGoal) {
    // Level 2 of the fixture is an empty object.
    bot::ConsoleClient game({fixture_assets(), "GamePlay", 2});
    ASSERT_TRUE(game.running()) << game.error();
    const bot::BotRun run = bot::play_level(game, 2);
    EXPECT_EQ(run.ending, Ending::NoRoute);
    EXPECT_NE(run.detail.find("has no goal"), std::string::npos) << run.detail;
}

// The game's own levels, levels 1 and 2 from the dog's opening on; a level still under
// construction (no route or goal) is skipped.
// SIRENHOUND_BOT_ASSETS names another assets folder to drive, a branch's for example.
class BotOnGameLevels : public testing::TestWithParam<int> {};

std::string game_assets() {
    const char* other = std::getenv("SIRENHOUND_BOT_ASSETS");
    return other && *other ? other : SIRENHOUND_ASSETS_DIR;
}

TEST_P(BotOnGameLevels, FinishesWithinTheCountdown) {
    const int level = GetParam();
    bot::ConsoleClient game({game_assets(), "GamePlay", level});
    ASSERT_TRUE(game.running()) << game.error();
    const bot::BotRun run = bot::play_level(game, level);
    report(level, run);
    if (run.ending == Ending::NoRoute) GTEST_SKIP() << "level " << level << ": " << run.detail;
    EXPECT_EQ(run.ending, Ending::Completed) << run.detail;
    EXPECT_GT(run.countdown_left, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, BotOnGameLevels, testing::Range(1, 11),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
