// The stage menu flow through the real binary and scene files: from the main menu's button into
// the stage menu, stage 1, a truck bought with the stage score and chosen, the loading bar, and
// the gameplay scene loaded once at its end.
#include <gtest/gtest.h>

#include "tests/app/e2e/game_session.h"

namespace {

using e2e::GameSession;
using e2e::json;

int count(const json& lines, const std::string& text) {
    int n = 0;
    for (const json& line : lines) n += line["text"] == text;
    return n;
}

TEST(StageMenuFlow, MainMenuToStageOneToABoughtTruckToGamePlay) {
    GameSession game({"--scene", "newsp"});
    game.step_frames(3);
    game.must({{"cmd", "prefs"}, {"key", "totalScore"}, {"set", 500}});

    game.click("Canvas/MainMenu/StageMenu");
    game.step_frames(2);
    EXPECT_EQ(game.must({{"cmd", "scene"}})["name"], "StageMenu");
    EXPECT_EQ(game.state()["gc"], nullptr);
    EXPECT_EQ(game.get("Canvas/MainPanel/Score", "text"), "500");  // a stored balance is kept
    EXPECT_EQ(game.pref_int("un_lock"), 1);

    game.click("Canvas/MainPanel/Buttons/Play");
    game.step_frames(2);
    EXPECT_TRUE(game.active("Canvas/StagePanel"));
    game.click("Canvas/StagePanel/Stages/Stage1/Button");
    game.step_frames(2);
    EXPECT_EQ(game.pref_int("level"), 1);
    EXPECT_TRUE(game.active("Canvas/TruckPanel"));
    EXPECT_EQ(game.get("Canvas/TruckPanel/Score", "text"), "500");
    EXPECT_FALSE(game.active("Canvas/TruckPanel/Truck1/Select"));

    game.click("Canvas/TruckPanel/Truck1/Buy");
    game.step_frames(2);
    EXPECT_EQ(game.pref_int("totalScore"), 300);
    EXPECT_EQ(game.pref_int("truck1"), 1);
    EXPECT_FALSE(game.active("Canvas/TruckPanel/Truck1/Buy"));
    EXPECT_FALSE(game.active("Canvas/TruckPanel/Truck1/Lock"));
    EXPECT_EQ(game.get("Canvas/TruckPanel/Score", "text"), "300");

    game.click("Canvas/TruckPanel/Truck1/Select");
    game.step_seconds(1.5);
    EXPECT_EQ(game.pref_int("truckSelected"), 1);
    EXPECT_TRUE(game.active("Canvas/LoadingPanel"));
    EXPECT_FALSE(game.active("Canvas/TruckPanel"));
    const float bar = game.field("Canvas/LoadingPanel/LoadingBar", "Slider", "value");
    EXPECT_GT(bar, 0.4f);
    EXPECT_LT(bar, 0.6f);
    EXPECT_EQ(game.must({{"cmd", "scene"}})["name"], "StageMenu");

    game.step_seconds(1.5);  // past 0.9 of the 3-second bar
    EXPECT_EQ(game.must({{"cmd", "scene"}})["name"], "GamePlay");
    game.step_seconds(3);
    EXPECT_EQ(game.must({{"cmd", "scene"}})["name"], "GamePlay");
    EXPECT_EQ(game.state()["gc"], "GameManager");

    const json lines = game.must({{"cmd", "log"}})["lines"];
    EXPECT_EQ(count(lines, "play"), 1);
    EXPECT_EQ(count(lines, "Ad"), 2);
    EXPECT_EQ(count(lines, "lllllllllllllllllll"), 1);
    EXPECT_EQ(count(lines, "salam0000000000000000000"), 1);
    for (const json& line : lines) EXPECT_TRUE(line["level"] == "debug" || line["level"] == "info") << line.dump();
}

// The stage menu leads back to the main menu, which its SOUND switch no longer silences; the
// stage menu's own setting holds again when it opens, and its back key still asks before
// quitting.
TEST(StageMenuFlow, MainMenuButtonLeadsBackAndTheSoundSwitchStaysTheStageMenus) {
    GameSession game({"--scene", "newsp"});
    game.step_frames(3);
    game.click("Canvas/MainMenu/StageMenu");
    game.step_frames(2);
    game.click("Canvas/MainPanel/Buttons/SoundOn");
    game.step_frames(1);
    EXPECT_EQ(game.state()["listener_paused"], true);

    game.click("Canvas/MainPanel/Buttons/MainMenu");
    game.step_frames(2);
    EXPECT_EQ(game.must({{"cmd", "scene"}})["name"], "newsp");
    EXPECT_TRUE(game.active("Canvas/MainMenu"));
    EXPECT_EQ(game.state()["listener_paused"], false);

    game.click("Canvas/MainMenu/StageMenu");
    game.step_frames(2);
    EXPECT_EQ(game.must({{"cmd", "scene"}})["name"], "StageMenu");
    EXPECT_EQ(game.state()["listener_paused"], true);
    EXPECT_TRUE(game.active("Canvas/MainPanel/Buttons/SoundOff"));
    game.must({{"cmd", "key"}, {"key", "escape"}});
    game.step_frames(1);
    EXPECT_TRUE(game.active("Canvas/MainPanel/QuitConfirm"));
    EXPECT_EQ(game.problems(), std::vector<std::string>{});
}

}  // namespace
