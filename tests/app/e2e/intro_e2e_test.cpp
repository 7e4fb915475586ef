// What a new player meets in each level before and as the drive starts: the level's own title
// and number, the intro's move along the road ahead that starts the drive by itself, and the
// helicopter rig and the dog copy placed for this level.
#include <gtest/gtest.h>

#include "tests/app/e2e/game_session.h"

namespace {

using e2e::GameSession;
using e2e::json;

const char* const kNames[] = {"Police Yard",   "City Streets", "Lake Causeway", "Harbour",           "Canyon",
                              "Roadworks",     "Reservoir",    "Mountain Pass", "Industrial Estate", "Lake Finale"};

class LevelOpening : public testing::TestWithParam<int> {};

TEST_P(LevelOpening, TellsTheLevelStartsTheDriveAndPlacesTheRigAndTheDog) {
    const int n = GetParam();
    const std::string level = "Levels/Level" + std::to_string(n), truck = "Trucks/Truck0";
    GameSession game({"--scene", "GamePlay", "--level", std::to_string(n)});
    game.step_frames(1);  // the first frame drawn already tells the level
    if (n >= 3) {
        EXPECT_EQ(game.get("Canvas/SkipOverlay/Title", "text"),
                  "Level " + std::to_string(n) + " \xC2\xB7 " + kNames[n - 1]);
        EXPECT_NE(game.get("Canvas/SkipOverlay/Briefing", "text"), "");
        // The intro's camera moves for 5 to 12 seconds, then the drive starts on its own.
        const std::string camera = "PoliceEnvironment/Intros/Intro" + std::to_string(n) + "/IntroCamera";
        const std::vector<float> from = game.position(camera);
        game.step_seconds(4.9);
        EXPECT_FALSE(game.field("GameManager", "GameController", "starttime")) << "the intro is shorter than 5 s";
        EXPECT_GT(e2e::distance(game.position(camera), from), 40.f);
        game.step_seconds(12.2 - 4.9);
        EXPECT_EQ(game.field("GameManager", "GameController", "starttime"), true) << "the intro never ends";
        EXPECT_TRUE(game.active("Canvas/HUD"));
        EXPECT_FALSE(game.active("Canvas/SkipOverlay"));
        EXPECT_LT(e2e::distance(game.position(truck), game.position("positions/Level" + std::to_string(n) + "Start")),
                  1.5f);
    } else {
        game.must({{"cmd", "call"}, {"object", "GameManager"}, {"component", "GameController"}, {"operation", "START_game"}});
    }
    game.step_frames(1);
    EXPECT_EQ(game.get("Canvas/HUD/GuidanceBar/Level", "text"), "LEVEL " + std::to_string(n));
    EXPECT_NE(game.get("Canvas/HUD/GuidanceBar/LevelName", "text"), "") << "the level's name under its number";
    game.step_frames(9);
    // The dog copy lands beside the truck; the helicopter hovers near the level's show.
    std::string dog;
    for (const json& name : game.must({{"cmd", "find"}, {"object", "DogStartPositions"}}).value("children", json::array()))
        dog = "DogStartPositions/" + name.get<std::string>();
    ASSERT_FALSE(dog.empty()) << "no dog copy";
    EXPECT_LT(e2e::distance(game.position(dog), game.position(truck)), 15.f);
    if (game.ask({{"cmd", "find"}, {"object", level + "/HeliShow"}}).value("exists", false)) {
        EXPECT_LT(e2e::distance(game.position("HeliRig"), game.position(level + "/HeliShow")), 100.f);
    }
    EXPECT_EQ(game.problems(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelOpening, testing::Range(1, 11),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// "Skip" cuts the intro short, and the move does not start the drive a second time later.
TEST(LevelOpening, SkipEndsTheIntroForGood) {
    GameSession game({"--scene", "GamePlay", "--level", "6"});
    game.step_seconds(1);
    game.click("Canvas/SkipOverlay/Skip");
    game.step_frames(2);
    EXPECT_EQ(game.field("GameManager", "GameController", "starttime"), true);
    EXPECT_EQ(game.must({{"cmd", "find"}, {"object", "PoliceEnvironment/Intros/Intro6/IntroCamera"}})["active_in_hierarchy"],
              false);
    const std::vector<float> away = {30, 1, 30};
    game.teleport("Trucks/Truck0", away);
    game.step_seconds(12);
    EXPECT_GT(e2e::distance(game.position("Trucks/Truck0"), game.position("positions/Level6Start")), 20.f)
        << "the truck was put back at the start";
}

// The levels with toxic barrels by the road warn in their briefing what one knocked off it
// does, on a dark strip, and every barrel wears the toxic label; the other levels warn of
// nothing and show no strip.
TEST(LevelOpening, ToxicBarrelsAreWarnedOfAndLookToxic) {
    GameSession game({"--scene", "GamePlay", "--level", "3"});
    for (int n = 3; n <= 10; ++n) {
        SCOPED_TRACE(n);
        game.must({{"cmd", "state"}, {"set", {{"Current_level", n}}}});
        game.must({{"cmd", "scene"}, {"load", "GamePlay"}});
        game.step_frames(2);
        const std::string barrels = "Levels/Level" + std::to_string(n) + "/ToxicBarrels";
        const bool has = game.ask({{"cmd", "find"}, {"object", barrels}}).value("exists", false);
        EXPECT_EQ(has, n == 4 || n == 5 || n == 7 || n == 8 || n == 10);
        const std::string warning = game.get("Canvas/SkipOverlay/Warning", "text");
        EXPECT_EQ(warning.find("barrel") != std::string::npos, has) << warning;
        EXPECT_EQ(warning.find("fails") != std::string::npos, has) << warning;
        EXPECT_EQ(game.active("Canvas/SkipOverlay/WarningBacking"), has);  // a strip to read on, only under a line
        for (int k = 0; has && k < 3; ++k)
            EXPECT_EQ(game.field(barrels + "/Barrel" + std::to_string(k) + "/Label0", "Renderer", "material"),
                      "toxic_label");
    }
    EXPECT_EQ(game.problems(), std::vector<std::string>{});
}

}  // namespace
