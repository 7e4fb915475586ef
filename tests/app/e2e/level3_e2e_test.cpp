// Level 3, the first truck mission, played through the real binary: a fair drive from the
// skipped intro to the goal, a fall into the lake with the rewarded continue, and the scene
// flow around the gameplay scene.
#include <gtest/gtest.h>

#include "tests/app/e2e/bot_level.h"
#include "tests/app/e2e/game_session.h"

namespace {

using e2e::GameSession;
using e2e::json;
using Point = std::vector<float>;

const std::string kLevel = "Levels/Level3";
const std::string kTruck = "Trucks/Truck0";
const std::string kController = "GameManager";

float game_timing(GameSession& game) { return game.field(kController, "GameController", "Game_timing"); }

TEST(Level3, AFairDriveReachesTheGoalThroughEveryCheckpointWithTimeToSpare) {
    GameSession game({"--scene", "GamePlay", "--level", "3"});
    game.step_frames(3);
    EXPECT_EQ(game.problems(), std::vector<std::string>{});
    EXPECT_LT(e2e::distance(game.position(kTruck), game.position("StartPos")), 1.f);
    // The bot skips the intro and drives the level's centre line with the arrow keys.
    const bot::BotRun run = bot::play_level(game.client(), 3);
    ASSERT_EQ(run.ending, bot::Ending::Completed) << bot::ending_name(run.ending) << ": " << run.detail;
    EXPECT_GT(run.game_time, 60);
    EXPECT_LT(run.game_time, 180);
    EXPECT_GE(run.countdown_left, 15) << "of " << run.countdown_start;
    EXPECT_LE(run.countdown_left, 40) << "of " << run.countdown_start;
    EXPECT_TRUE(game.active("Canvas/CompletePanel"));

    // Every checkpoint, in order, each used up once passed.
    const std::vector<std::string> all{kLevel + "/Checkpoint1", kLevel + "/Checkpoint2", kLevel + "/Checkpoint3",
                                       kLevel + "/Checkpoint4", kLevel + "/Checkpoint5"};
    EXPECT_EQ(run.checkpoints, all);
    for (auto& c : all) EXPECT_FALSE(game.active(c)) << c;
    // The shows slowed time down (body camera 0.25, helicopter 0.5), the drift zone sped it up.
    for (double scale : {0.25, 0.5, 1.5}) EXPECT_TRUE(run.time_scales.contains(scale)) << scale;
    // The wall came down, the markers took their second look.
    EXPECT_EQ(game.field(kLevel + "/BrickWall/Brick0_0", "Rigidbody", "is_kinematic"), false);
    for (auto& m : {"/Marker1", "/Marker2", "/Marker3", "/Marker4"})
        EXPECT_EQ(game.field(kLevel + m, "Renderer", "material"), "marker_on") << m;

    EXPECT_EQ(game.pref_int("levels"), 3);
    EXPECT_EQ(game.pref_int("gamecoins"), 200);
    const json events = game.must({{"cmd", "analytics"}, {"name", "level_complete"}})["events"];
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["values"], json({{"level_index", 3}}));
    EXPECT_EQ(game.problems(), std::vector<std::string>{});

    game.click("Canvas/CompletePanel/Next");
    game.step_frames(2);
    EXPECT_EQ(game.must({{"cmd", "scene"}})["name"], "newsp");
    EXPECT_TRUE(game.active("Canvas/LevelSelect"));  // the menu opened on its level list
    EXPECT_EQ(game.state()["isNext"], false);
}

// Starts at the loading scene, so the ad coordinator is set up as in a real run, and goes on
// into the gameplay scene's level 3 with the intro skipped.
void start_level3_with_ads(GameSession& game, bool online) {
    game.must({{"cmd", "state"}, {"set", {{"internet_reachable", online}}}});
    game.step_frames(2);
    game.must({{"cmd", "scene"}, {"load", "GamePlay"}});
    game.step_seconds(1.5);  // the networks load their first ads
    game.click("Canvas/SkipOverlay/Skip");
    game.step_frames(30);
}

// Drops the truck into the lake, `aside` units along x from the middle of its volume.
void fall_into_the_lake(GameSession& game, float aside = 0) {
    Point at = game.position(kLevel + "/LakeFail");
    at[0] += aside;
    game.teleport(kTruck, at);
    game.step_seconds(0.3);
}

TEST(Level3, AFallIntoTheLakeContinuesFromTheLastCheckpointAfterAWatchedVideo) {
    GameSession game({"--scene", "Loading", "--level", "3"});
    start_level3_with_ads(game, true);
    const Point checkpoint = game.position(kLevel + "/Checkpoint1");
    game.teleport(kTruck, checkpoint);
    game.step_seconds(0.3);
    EXPECT_EQ(game.state()["LastCheckpoint"], kLevel + "/Checkpoint1");

    fall_into_the_lake(game);
    EXPECT_TRUE(game.active("Canvas/OfferPanel"));
    EXPECT_EQ(game.get("Canvas/OfferPanel/Reason", "text"), "You fell into the lake");
    EXPECT_TRUE(game.active("Canvas/OfferPanel/Notice"));
    EXPECT_FALSE(game.active("Canvas/OfferPanel/COntinue/Offline"));
    EXPECT_FALSE(game.active("Canvas/HUD"));
    EXPECT_EQ(game.field(kController, "GameController", "starttime"), false);
    EXPECT_EQ(game.field(kTruck, "Rigidbody", "is_kinematic"), true);

    game.click("Canvas/OfferPanel/COntinue");
    game.step_frames(2);
    game.must({{"cmd", "ads"}, {"video", "finish"}});
    game.step_frames(2);
    EXPECT_FALSE(game.active("Canvas/OfferPanel"));
    EXPECT_TRUE(game.active("Canvas/HUD"));
    EXPECT_EQ(game.field(kController, "GameController", "starttime"), true);
    EXPECT_EQ(game.field(kTruck, "Rigidbody", "is_kinematic"), false);
    EXPECT_LT(e2e::distance(game.position(kTruck), checkpoint), 1.f);
    EXPECT_EQ(game.state()["time_scale"], 1.0);

    // A second fall, a little later and elsewhere, is declined: the fail panel follows, and
    // "Home" leaves for the start.
    game.step_seconds(1);
    fall_into_the_lake(game, 20);
    ASSERT_TRUE(game.active("Canvas/OfferPanel"));
    game.click("Canvas/OfferPanel/Close");
    game.step_seconds(0.5);
    EXPECT_FALSE(game.active("Canvas/OfferPanel"));
    EXPECT_TRUE(game.active("Canvas/FailPanel"));
    EXPECT_EQ(game.get("Canvas/FailPanel/Reason", "text"), "You fell into the lake");
    EXPECT_EQ(game.problems(), std::vector<std::string>{});
    game.click("Canvas/FailPanel/Home");
    game.step_frames(2);
    EXPECT_EQ(game.must({{"cmd", "scene"}})["index"], 0);
}

TEST(Level3, PauseStopsTheClockAndResumeRunsItAgain) {
    GameSession game({"--scene", "GamePlay", "--level", "3"});
    game.step_frames(3);
    game.click("Canvas/SkipOverlay/Skip");
    game.step_seconds(1);
    game.click("Canvas/PauseControl/Pause");
    game.step_frames(1);
    const float paused_at = game_timing(game);
    game.step_seconds(2);
    EXPECT_TRUE(game.active("Canvas/PausePanel"));
    EXPECT_EQ(game_timing(game), paused_at);
    game.click("Canvas/PausePanel/Resume");
    game.step_seconds(1);
    EXPECT_FALSE(game.active("Canvas/PausePanel"));
    EXPECT_NEAR(game_timing(game), paused_at - 1, 0.05);
    EXPECT_EQ(game.get("Canvas/HUD/Timer", "text"), "01:42");
}

TEST(Level3, WithoutAConnectionTheOfferSaysSoAndClosesIntoTheFailPanel) {
    GameSession game({"--scene", "Loading", "--level", "3"});
    start_level3_with_ads(game, false);
    fall_into_the_lake(game);
    EXPECT_TRUE(game.active("Canvas/OfferPanel/COntinue/Offline"));
    EXPECT_TRUE(game.active("Canvas/OfferPanel/Offline"));
    EXPECT_FALSE(game.active("Canvas/OfferPanel/Notice"));
    game.click("Canvas/OfferPanel/COntinue");
    game.step_frames(2);
    EXPECT_TRUE(game.active("Canvas/NoConnection"));
    EXPECT_FALSE(game.active("Canvas/FailPanel"));
    game.step_seconds(2.5);
    EXPECT_FALSE(game.active("Canvas/NoConnection"));
    EXPECT_FALSE(game.active("Canvas/OfferPanel"));
    EXPECT_TRUE(game.active("Canvas/FailPanel"));
    game.click("Canvas/FailPanel/Restart");
    game.step_frames(2);
    EXPECT_EQ(game.must({{"cmd", "scene"}})["name"], "GamePlay");
    EXPECT_TRUE(game.active("Canvas/SkipOverlay"));
}

TEST(SceneFlow, TheLoadingScreenMovesOnToTheMenuWhoseLevelButtonOpensTheGameplay) {
    GameSession game({});
    game.step_frames(1);
    EXPECT_EQ(game.must({{"cmd", "scene"}})["name"], "Loading");
    game.step_seconds(6.5);
    EXPECT_EQ(game.must({{"cmd", "scene"}})["name"], "newsp");
    for (const char* button : {"Canvas/MainMenu/play", "Canvas/Garage/Select", "Canvas/Kennel/Select"}) {
        game.click(button);
        game.step_frames(1);
    }
    game.step_seconds(0.2);
    const json locked = game.must({{"cmd", "click"}, {"object", "Canvas/LevelSelect/Buttons/Level3"}});
    EXPECT_EQ(locked["clicked"], false);  // not reached yet
    game.click("Canvas/LevelSelect/Buttons/Level1");
    game.step_seconds(5.2);
    EXPECT_EQ(game.must({{"cmd", "scene"}})["name"], "GamePlay");
    EXPECT_EQ(game.state()["Current_level"], 1);
    EXPECT_EQ(game.problems(), std::vector<std::string>{});
}

}  // namespace
