// The front end played through the real binary from the first scene: the loading screen, the
// menu, a purchase in the garage, the kennel, level 1, its completion and the way back to the
// level list with the next level open.
#include <gtest/gtest.h>

#include "tests/app/e2e/game_session.h"

namespace {

using e2e::GameSession;
using e2e::json;

// One continuous session in which each stage relies on the state left by the one before. The coins
// tie it together: 1500 at the start, 500 after the truck, 700 after the level's reward.
TEST(MenuFlow, BuyATruckPlayLevelOneAndComeBackToTheNextLevelOpen) {
    GameSession game({});
    // Set before the first frame is stepped, so the balance is in place when the menu first shows
    // it.
    game.must({{"cmd", "prefs"}, {"key", "gamecoins"}, {"set", 1500}});
    game.step_frames(1);
    EXPECT_EQ(game.must({{"cmd", "scene"}})["name"], "Loading");
    game.step_seconds(6.5);
    ASSERT_EQ(game.must({{"cmd", "scene"}})["name"], "newsp");
    EXPECT_TRUE(game.active("Canvas/MainMenu"));
    EXPECT_EQ(game.get("Canvas/MainMenu/Coins/Total", "text"), "1500");

    game.click("Canvas/MainMenu/play");
    game.click("Canvas/Garage/Next");  // truck 1, 1000 coins
    game.step_frames(1);
    EXPECT_TRUE(game.active("Showroom/Cars/Truck1"));
    EXPECT_TRUE(game.active("Canvas/Garage/Price1"));
    game.click("Canvas/Garage/Buy");
    game.step_frames(1);
    // The purchase has to show in the stored preferences as well as on screen: car1 is set and
    // 1500 - 1000 leaves 500.
    EXPECT_EQ(game.pref_int("car1"), 1);
    EXPECT_EQ(game.pref_int("gamecoins"), 500);
    EXPECT_EQ(game.get("Canvas/Garage/Coins/Total", "text"), "500");
    EXPECT_FALSE(game.active("Canvas/Garage/Price1"));

    game.click("Canvas/Garage/Select");
    game.step_frames(1);
    EXPECT_TRUE(game.active("Canvas/Kennel"));
    EXPECT_TRUE(game.active("Showroom/Dogs/Dog0"));
    game.click("Canvas/Kennel/Select");
    game.step_seconds(0.2);
    EXPECT_TRUE(game.active("Canvas/LevelSelect"));
    // Nothing is finished yet, so level 2 cannot be pressed; the same button is checked again
    // after the completion.
    EXPECT_EQ(game.get("Canvas/LevelSelect/Buttons/Level2", "interactable"), false);
    game.click("Canvas/LevelSelect/Buttons/Level1");
    // A short step catches the loading panel while it is still up; the 5 seconds after it carry on
    // into the gameplay scene.
    game.step_seconds(0.2);
    EXPECT_TRUE(game.active("Canvas/Loading"));
    game.step_seconds(5);
    ASSERT_EQ(game.must({{"cmd", "scene"}})["name"], "GamePlay");
    const json state = game.state();
    EXPECT_EQ(state["Current_level"], 1);
    // The truck bought and selected in the garage must survive the scene change, as must the
    // untouched choice of dog 0.
    EXPECT_EQ(state["Current_car"], 1);
    EXPECT_EQ(state["Current_dog"], 0);
    const json starts = game.must({{"cmd", "analytics"}, {"name", "level_start"}})["events"];
    // Exactly one event: a level entered twice would report two.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["values"], json({{"level_index", 1}}));

    // Calls the completion directly, so the test needs no drive to the goal.
    game.must({{"cmd", "call"}, {"object", "GameManager"}, {"component", "GameController"}, {"operation", "Complete_lvl"}});
    game.step_seconds(0.5);
    // Finishing level 1 stores 1, which opens level 2 but leaves level 3 locked below; the reward
    // makes 500 + 200 = 700.
    EXPECT_EQ(game.pref_int("levels"), 1);
    EXPECT_EQ(game.pref_int("gamecoins"), 700);
    game.click("Canvas/CompletePanel/Next");
    game.step_frames(3);
    ASSERT_EQ(game.must({{"cmd", "scene"}})["name"], "newsp");
    EXPECT_TRUE(game.active("Canvas/LevelSelect"));
    EXPECT_FALSE(game.active("Canvas/MainMenu"));
    EXPECT_EQ(game.get("Canvas/LevelSelect/Buttons/Level2", "interactable"), true);
    EXPECT_EQ(game.get("Canvas/LevelSelect/Buttons/Level3", "interactable"), false);
    EXPECT_FALSE(game.active("Canvas/LevelSelect/Buttons/Level2/Lock"));
    EXPECT_TRUE(game.active("Canvas/LevelSelect/Buttons/Level3/Lock"));
    EXPECT_EQ(game.get("Canvas/LevelSelect/Coins/Total", "text"), "700");
    EXPECT_EQ(game.problems(), std::vector<std::string>{});
}

// The first frame of the level list that "Next" opens already shows the locks of the levels
// still shut, and only those.
TEST(MenuFlow, TheLevelListOpenedByNextShowsItsLocksFromTheFirstFrame) {
    GameSession game({"--scene", "newsp"});
    game.must({{"cmd", "prefs"}, {"key", "levels"}, {"set", 1}});
    game.must({{"cmd", "state"}, {"set", {{"isNext", true}}}});
    game.must({{"cmd", "scene"}, {"load", "newsp"}});
    game.step_frames(1);
    ASSERT_TRUE(game.active("Canvas/LevelSelect"));
    EXPECT_FALSE(game.active("Canvas/LevelSelect/Buttons/Level2/Lock"));
    EXPECT_TRUE(game.active("Canvas/LevelSelect/Buttons/Level3/Lock"));
}

// The interstitial before the settings covers the whole screen: a touch on the music switch
// under it flips nothing; once it has gone, the same touch does, as one on a display row does.
TEST(MenuFlow, TouchesUnderTheInterstitialReachNothing) {
    GameSession game({});
    game.step_seconds(7);  // the loading screen starts the ads and opens the menu
    ASSERT_EQ(game.must({{"cmd", "scene"}})["name"], "newsp");
    game.click("Canvas/MainMenu/Setting");
    game.step_seconds(0.2);
    ASSERT_TRUE(game.active("Canvas/Settings"));
    ASSERT_EQ(game.must({{"cmd", "ads"}})["state"]["screen"]["kind"], "interstitial");
    const auto touch = [&](const std::string& object) {
        const json r = game.get(object, "screen_rect");
        const double x = (r[0].get<double>() + r[2].get<double>()) / 2, y = (r[1].get<double>() + r[3].get<double>()) / 2;
        game.must({{"cmd", "touch"}, {"phase", "down"}, {"x", x}, {"y", y}});
        game.must({{"cmd", "touch"}, {"phase", "up"}, {"x", x}, {"y", y}});
        game.step_frames(2);
    };
    const auto music = [&] { return game.must({{"cmd", "prefs"}, {"key", "MusicStatus"}})["string"]; };
    const json before = music();
    touch("Canvas/Settings/AudioSwitches/Music");
    EXPECT_EQ(music(), before);
    game.step_seconds(3.5);
    ASSERT_TRUE(game.must({{"cmd", "ads"}})["state"]["screen"].is_null());
    touch("Canvas/Settings/AudioSwitches/Music");
    EXPECT_NE(music(), before);
    touch("Canvas/Settings/RenderScale/Change");
    EXPECT_EQ(game.pref_int("render_scale"), 100);
    EXPECT_EQ(game.field("Canvas/Settings/RenderScale/Change/Label", "Text", "text"), "100%");
}

}  // namespace
