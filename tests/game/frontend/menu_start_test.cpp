// The menu's start: which panel opens, which level buttons are enabled, which truck and dog
// are current, and the coin texts.
#include "engine/platform/log.h"
#include "tests/game/frontend/menu_fixture.h"

namespace game::test {
namespace {

class MenuStart : public MenuFixture {};

TEST_F(MenuStart, AFirstRunOpensTheMainMenuWithTruckZeroOnShowAndOnlyLevelOneOpen) {
    start_menu();
    EXPECT_TRUE(shown(kMain));
    for (const char* hidden : {kGarage, kKennel, kLevels, kLoading, kSettings, kQuit, kPaint})
        EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_EQ(trucks_shown(), std::vector<int>{0});
    // Dogs come on show once a truck has been confirmed, so the start shows none.
    EXPECT_EQ(dogs_shown(), std::vector<int>{});
    EXPECT_EQ(enabled_levels(), std::vector<int>{1});
    // The store began empty: the menu's start itself records truck 0 and dog 0 as owned.
    EXPECT_EQ(pref("car0"), 1);
    EXPECT_EQ(pref("dog0"), 1);
    EXPECT_EQ(Menucontroller::Current_car, 0);
    EXPECT_EQ(Menucontroller::Current_dog, 0);
    EXPECT_TRUE(engine::log::contains("carsTruck0"));
    // Opened on the garage, truck 0's board and label come with it.
    command("play");
    EXPECT_TRUE(shown("Canvas/Garage/Details0"));
    EXPECT_TRUE(shown("Canvas/Garage/Price0"));
}

// The count is the stored level plus one, kept within 1 to 10: 3 opens four buttons, 42 opens ten
// and -3 opens one. Each pass loads the scene again, so every case goes through a full menu start.
TEST_F(MenuStart, LevelButtonsOpenUpToTheOneAfterTheHighestCompleted) {
    struct Case {
        int stored;
        int open;
    };
    // A value past the ten buttons opens them all; a damaged negative one still opens level 1.
    for (Case c : {Case{0, 1}, Case{3, 4}, Case{9, 10}, Case{42, 10}, Case{-3, 1}}) {
        set_pref("levels", c.stored);
        start_menu();
        std::vector<int> expected;
        for (int n = 1; n <= c.open; ++n) expected.push_back(n);
        EXPECT_EQ(enabled_levels(), expected) << "levels = " << c.stored;
    }
}

TEST_F(MenuStart, LockedLevelButtonsShowTheirLockOnlyUntilTheyOpen) {
    set_pref("levels", 1);
    // shown needs every parent active, so the level list must be the open panel; otherwise even
    // the locks of levels 3 to 10 would read as hidden.
    GameController::isNext = true;
    start_menu();
    step();
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(shown("Canvas/LevelSelect/Buttons/Level" + std::to_string(n) + "/Lock"), n > 2) << n;
    EXPECT_FALSE(press("Canvas/LevelSelect/Buttons/Level3"));
}

TEST_F(MenuStart, ComingBackWithNextOpensTheLevelListOnceThenTheMainMenu) {
    GameController::isNext = true;
    start_menu();
    EXPECT_TRUE(shown(kLevels));
    EXPECT_FALSE(shown(kMain));
    // The start clears the flag it acted on, which is why the second start goes to the main menu.
    EXPECT_FALSE(GameController::isNext);
    start_menu();
    EXPECT_TRUE(shown(kMain));
    EXPECT_FALSE(shown(kLevels));
}

TEST_F(MenuStart, AStoredTruckOrDogPastTheListsStandsForItemZero) {
    set_pref("car", 17);
    set_pref("dog", -2);
    // This static outlives a scene. Starting it at 4 lets the check below tell a value written by
    // the start from one left at 0.
    Menucontroller::Current_car = 4;
    start_menu();
    EXPECT_EQ(trucks_shown(), std::vector<int>{0});
    EXPECT_EQ(Menucontroller::Current_car, 0);
    EXPECT_EQ(Menucontroller::Current_dog, 0);
    command("play");
    // Confirming the truck brings the dogs on show, which makes dog 0 visible to the check.
    command("select_car");
    EXPECT_EQ(dogs_shown(), std::vector<int>{0});
    // Each field says so, naming the index it could not use.
    EXPECT_TRUE(engine::log::contains(R"(Menucontroller.cars (stored "car") has no entry 17 (6 entries); entry 0 stands in)"));
    EXPECT_TRUE(engine::log::contains(R"(Menucontroller.dogs (stored "dog") has no entry -2 (5 entries); entry 0 stands in)"));
}

TEST_F(MenuStart, TheBrowsedTruckIsOnShowAtTheNextStartEvenUnconfirmed) {
    set_pref("car2", 1);
    start_menu();
    command("play");
    command("Next");
    command("Next");  // truck 2, owned: stored at once
    start_menu();
    EXPECT_EQ(trucks_shown(), std::vector<int>{2});
    EXPECT_EQ(Menucontroller::Current_car, 2);
}

TEST_F(MenuStart, EveryCoinTextFollowsTheStoredTotalOnTheNextFrame) {
    start_menu();
    // A negative total is printed as stored, with no clamping. Texts on closed panels are checked
    // too, as just the main menu is open here.
    for (int coins : {1234, -5, 0}) {
        set_pref("gamecoins", coins);
        step();
        for (const char* path : {"Canvas/MainMenu/Coins/Total", "Canvas/Garage/Coins/Total", "Canvas/Kennel/Coins/Total",
                                 "Canvas/LevelSelect/Coins/Total", "Canvas/Paint/Coins/Total"})
            EXPECT_EQ(text(path), std::to_string(coins)) << path;
    }
}

}  // namespace
}  // namespace game::test
