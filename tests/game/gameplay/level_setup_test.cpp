// The scene-load and first-frame setup for each kind of level, and START_game.
#include <algorithm>

#include "tests/game/gameplay/level_fixture.h"

namespace game::test {

using LevelSetup = LevelFixture;

// This is the state before START_game: the city, the driving camera, the HUD and the dog copies
// stay off until their phase begins.
TEST_F(LevelSetup, LevelOneOpensWithTheDummyTruckInThePoliceEnvironment) {
    start_level(1);
    EXPECT_TRUE(active("DummyCar"));
    EXPECT_TRUE(active("Police"));
    for (const char* hidden : {"City", "MainCam", "DogCam", "UI/HUD", "UI/DogControls", "Dogs/dog0",
                               "Monsters/monster0", "Monsters/monster1", "Monsters/monster2", "UI/Skip"})
        EXPECT_FALSE(active(hidden)) << hidden;
}

// Only the chosen dog's entry comes on (DoGCam hides it again), never another breed's.
TEST_F(LevelSetup, LevelTwoOpensInTheCityWithTheChosenDog) {
    for (const int dog : {0, 1}) {
        SCOPED_TRACE(dog);
        start_level(2, 0, dog);
        EXPECT_TRUE(active("City"));
        EXPECT_TRUE(active("Levels/Level2"));
        const std::string chosen = "Dogs/dog" + std::to_string(dog), other = "Dogs/dog" + std::to_string(1 - dog);
        EXPECT_TRUE(active(chosen));
        // The chosen entry itself stays on; what is off is the child below it, so the child's own
        // flag is read.
        EXPECT_FALSE(obj(chosen).child(1)->active_self());
        EXPECT_FALSE(active(other));
        EXPECT_FALSE(active("Police"));
        EXPECT_FALSE(active("DummyCar"));
        EXPECT_FALSE(active("UI/Skip"));
    }
}

TEST_F(LevelSetup, LevelThreeWaitsAtTheIntroAndStartsAtItsMarker) {
    start_level(3);
    EXPECT_TRUE(active("Trucks/truck0"));
    // The truck waits at the intro's place and not at the level's marker; START_game moves it
    // there, which the second half checks.
    EXPECT_NEAR(glm::distance(truck().transform().position(), engine::Vec3(-50, 0, -50)), 0, 0.01);
    EXPECT_TRUE(active("UI/Skip"));
    EXPECT_TRUE(active("DogCam"));
    EXPECT_TRUE(active("Monsters/monster0"));
    EXPECT_FALSE(active("MainCam"));

    gc().START_game();
    EXPECT_NEAR(glm::distance(truck().transform().position(), engine::Vec3(30, 0, 5)), 0, 1e-4);
    EXPECT_TRUE(active("Levels/Level3"));
    EXPECT_TRUE(active("MainCam"));
    EXPECT_TRUE(active("UI/HUD"));
    EXPECT_TRUE(gc().starttime);
    EXPECT_FALSE(active("Police"));
    EXPECT_FALSE(active("UI/Skip"));
    // The intro dog, monster0, gives way to the copy that belongs to truck 0.
    EXPECT_TRUE(active("Monsters/monster1"));
    EXPECT_FALSE(active("Monsters/monster0"));
    EXPECT_FALSE(active("Fade/Image"));
    EXPECT_TRUE(obj("DogSpawn").get_component<dogspawn>()->enabled());
}

TEST_F(LevelSetup, LevelTenHidesNextFromTheFirstFrame) {
    start_level(10);
    // The button's own flag is read, because the complete panel around it is still closed at this
    // point.
    EXPECT_FALSE(obj("UI/Complete/Next").active_self());
    EXPECT_TRUE(active("UI/Skip"));
}

TEST_F(LevelSetup, FirstFrameResetsTimeVolumeAndBanners) {
    // Scale and volume belong to the engine and outlast a scene; a completed level leaves both at
    // 0. Odd values are set before loading so that the reset can be seen.
    engine::Time::set_scale(0.25f);
    engine::AudioListener::set_volume(0.2f);
    start_level(3);
    EXPECT_EQ(engine::Time::scale(), 1.f);
    EXPECT_EQ(engine::AudioListener::volume(), 1.f);
    EXPECT_EQ(GameController::gc.get(), obj("GameManager").get_component<GameController>());
}

TEST_F(LevelSetup, StartGameTwiceRepeatsEverythingIncludingThePlacement) {
    start_level(3);
    gc().START_game();
    // Carried away from the marker, so the second call has to place the truck again instead of
    // being ignored as a repeat.
    truck().transform().set_position({500, 0, 500});
    gc().START_game();
    EXPECT_NEAR(glm::distance(truck().transform().position(), engine::Vec3(30, 0, 5)), 0, 1e-4);
    EXPECT_TRUE(gc().starttime);
}

// The dog copy's number is the truck's index plus one: truck 0 shows monster1 and truck 1 shows
// monster2, while monster0 serves the intro.
TEST_F(LevelSetup, SecondTruckShowsItsOwnDogAndOthersKeepTheIntroDog) {
    start_level(3, 1);
    gc().START_game();
    EXPECT_TRUE(active("Monsters/monster2"));
    EXPECT_FALSE(active("Monsters/monster1"));
    EXPECT_FALSE(active("Monsters/monster0"));
}

// The dog levels hid every dog copy when they loaded: their start shows the truck's own copy
// and leaves the others, and the fade overlay, as they are.
TEST_F(LevelSetup, OnlyTheIntroLevelsHideTheOtherDogCopyAndCloseTheFade) {
    for (const int level : {1, 3}) {
        SCOPED_TRACE(level);
        start_level(level);
        // Another truck's copy and the overlay are switched on by hand, because otherwise both
        // would be off at either level and leaving them alone would look the same as hiding them.
        obj("Monsters/monster2").set_active(true);
        obj("Fade/Image").set_active(true);
        gc().START_game();
        EXPECT_TRUE(active("Monsters/monster1"));
        EXPECT_FALSE(active("Monsters/monster0"));
        // Level 1 leaves the copy on, level 3 hides it; the fade overlay follows the same split.
        EXPECT_EQ(active("Monsters/monster2"), level == 1);
        EXPECT_EQ(active("Fade/Image"), level == 1);
    }
}

TEST_F(LevelSetup, ATruckIndexPastTheListFallsBackToTheFirstTruckAndSaysSoOnce) {
    start_level(3, 7);
    EXPECT_TRUE(active("Trucks/truck0"));
    gc().START_game();
    step(30);
    EXPECT_TRUE(active("Monsters/monster0"));  // no dog of its own
    const std::string warning = "GameController.player has no entry 7 (2 entries); entry 0 stands in";
    const auto lines = engine::log::lines();
    // Whole lines are counted after further frames, so a warning repeated by a later lookup of the
    // same entry would make the count exceed 1.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.text == warning; }), 1);
    // A new scene speaks again.
    engine::log::clear();
    // The log has just been emptied; otherwise the first load's warning would satisfy the check.
    start_level(3, 7);
    EXPECT_TRUE(engine::log::contains(warning));
}

TEST_F(LevelSetup, DogLevelStartShowsTheTruckInTheCity) {
    start_level(1);
    gc().START_game();
    EXPECT_TRUE(active("Trucks/truck0"));
    EXPECT_FALSE(active("DummyCar"));
    EXPECT_TRUE(active("City"));
    EXPECT_TRUE(active("Levels/Level1"));
    EXPECT_FALSE(active("Dogs/dog0"));
    EXPECT_FALSE(active("Police"));
    EXPECT_NEAR(glm::distance(truck().transform().position(), engine::Vec3(10, 0, 5)), 0, 1e-4);
}

TEST_F(LevelSetup, EachLevelStartsItsOwnCountdownWhereTheSceneGivesOne) {
    // The list is read at level minus one. Level 3 finds 90, level 1 finds 0, which counts as not
    // given, and level 4 lies past the end; the latter two keep the controller's 125.5.
    level_timing = {0, 0, 90};
    for (auto [level, expected] : {std::pair{3, 90.f}, {1, 125.5f}, {4, 125.5f}}) {
        start_level(level);
        EXPECT_EQ(gc().Game_timing, expected) << "level " << level;
    }
}

TEST_F(LevelSetup, TheTruckPhaseFlagIsClearOnlyDuringADogPhase) {
    // Raised beforehand, so that level 1 is seen to clear it on loading rather than merely finding
    // it clear.
    state::isgamestart = true;
    start_level(1);
    EXPECT_FALSE(state::isgamestart);
    gc().START_game();
    EXPECT_TRUE(state::isgamestart);
    start_level(3);
    EXPECT_TRUE(state::isgamestart) << "levels 3 and above have no dog phase";
}

TEST_F(LevelSetup, FadesFollowScaledTimeAndStandStillAtZero) {
    start_level(3);
    auto* fade = fadeinout::instance.get();
    ASSERT_NE(fade, nullptr);
    auto* image = obj("Fade/Image").get_component<engine::Image>();
    engine::Time::set_scale(0);
    fade->fade_in();
    // Real time passes here but scaled time does not, so the fade must not have moved at all.
    run(1);
    EXPECT_EQ(image->color.a, 0.f);
    engine::Time::set_scale(1);
    // At scale 1 the fade in gains about half its alpha in a second, so it takes about two, and
    // the further 1.1 seconds carry it past the end, where alpha stops at exactly 1.
    run(1);
    EXPECT_NEAR(image->color.a, 0.5f, 0.03f);
    run(1.1);
    EXPECT_EQ(image->color.a, 1.f);
    fade->Fade_out();
    // The call only starts the fade; alpha drops as frames run, to about half after 0.5 seconds,
    // which makes fading out twice as fast as fading in.
    EXPECT_EQ(image->color.a, 1.f);
    run(0.5);
    EXPECT_NEAR(image->color.a, 0.5f, 0.03f);
}

}  // namespace game::test
