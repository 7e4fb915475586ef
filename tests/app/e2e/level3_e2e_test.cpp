// Level 3, the first truck mission, played through the real binary: a fair drive from the
// skipped intro to the goal, a fall into the lake with the rewarded continue, and the scene
// flow around the gameplay scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "tests/app/e2e/game_session.h"

namespace {

using e2e::GameSession;
using e2e::json;
using Point = std::vector<float>;

const std::string kLevel = "Levels/Level3";
const std::string kTruck = "Trucks/Truck0";
const std::string kController = "GameManager";

float yaw_towards(const Point& from, const Point& to) {
    return std::atan2(to[0] - from[0], to[2] - from[2]) * 180.f / 3.14159265f;
}

float wrap(float degrees) { return std::remainder(degrees, 360.f); }

// Drives along the level's centre line with the arrow keys, as a player keeping to the road at
// full throttle would: aim at a point a little ahead and steer while off the aim by more than a
// few degrees.
class Driver {
public:
    Driver(GameSession& game, std::vector<Point> path) : game_(game), path_(std::move(path)) {}

    void hold(const char* key, bool down) {
        game_.must({{"cmd", "key"}, {"key", key}, {"action", down ? "down" : "up"}});
    }

    // One tenth of a second of driving.
    void tick() {
        const Point at = game_.position(kTruck);
        const float heading = game_.get(kTruck, "rotation")[1];
        const size_t last = std::min(next_ + 3, path_.size());
        for (size_t i = next_; i < last; ++i)  // passed points are left behind
            if (e2e::distance(at, path_[i]) < 12.f) next_ = i + 1;
        const Point& aim = path_[std::min(next_, path_.size() - 1)];
        const float off = wrap(yaw_towards(at, aim) - heading);
        const char* key = off > 3 ? "right" : off < -3 ? "left" : nullptr;
        if (key != steering_) {
            if (steering_) hold(steering_, false);
            if (key) hold(key, true);
            steering_ = key;
        }
        game_.step_frames(6);
    }

private:
    GameSession& game_;
    std::vector<Point> path_;
    size_t next_ = 0;
    const char* steering_ = nullptr;
};

std::vector<Point> centre_line(GameSession& game) {
    std::vector<Point> path;
    for (int k = 0;; ++k) {
        const std::string point = kLevel + "/Path/P" + std::to_string(k);
        if (game.ask({{"cmd", "find"}, {"object", point}})["exists"] != true) break;
        path.push_back(game.position(point));
    }
    return path;
}

float game_timing(GameSession& game) { return game.field(kController, "GameController", "Game_timing"); }

TEST(Level3, AFairDriveReachesTheGoalThroughEveryCheckpointWithTimeToSpare) {
    GameSession game({"--scene", "GamePlay", "--level", "3"});
    game.step_frames(3);
    EXPECT_EQ(game.problems(), std::vector<std::string>{});
    EXPECT_LT(e2e::distance(game.position(kTruck), game.position("StartPos")), 1.f);
    game.click("Canvas/SkipOverlay/Skip");
    game.step_frames(1);
    EXPECT_FALSE(game.active("Canvas/SkipOverlay"));
    EXPECT_TRUE(game.active("Canvas/HUD"));
    const float clock = game_timing(game);
    const double start = game.must({{"cmd", "step"}, {"frames", 0}})["time"];

    Driver driver(game, centre_line(game));
    driver.hold("up", true);
    std::vector<std::string> checkpoints;
    std::set<float> time_scales;
    bool complete = false;
    for (int tick = 0; tick < 2000 && !complete; ++tick) {
        driver.tick();
        const json st = game.state();
        time_scales.insert(st["time_scale"].get<float>());
        if (st["LastCheckpoint"].is_string() &&
            (checkpoints.empty() || checkpoints.back() != st["LastCheckpoint"]))
            checkpoints.push_back(st["LastCheckpoint"]);
        ASSERT_FALSE(game.active("Canvas/OfferPanel")) << "fell off at " << json(game.position(kTruck));
        complete = game.active("Canvas/CompletePanel");
    }
    ASSERT_TRUE(complete);
    const double drive = game.must({{"cmd", "step"}, {"frames", 0}})["time"].get<double>() - start;
    const float spare = game_timing(game);
    EXPECT_GT(drive, 60);
    EXPECT_LT(drive, 180);
    EXPECT_GE(spare, 15) << "of " << clock;
    EXPECT_LE(spare, 40) << "of " << clock;

    // Every checkpoint, in order, each used up once passed.
    const std::vector<std::string> all{kLevel + "/Checkpoint1", kLevel + "/Checkpoint2", kLevel + "/Checkpoint3",
                                       kLevel + "/Checkpoint4", kLevel + "/Checkpoint5"};
    EXPECT_EQ(checkpoints, all);
    for (auto& c : all) EXPECT_FALSE(game.active(c)) << c;
    // The shows slowed time down (body camera 0.25, helicopter 0.5), the drift zone sped it up.
    for (float scale : {0.25f, 0.5f, 1.5f}) EXPECT_TRUE(time_scales.count(scale)) << scale;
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
    game.click("Canvas/HUD/Pause");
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
