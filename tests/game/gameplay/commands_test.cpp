// The in-game commands of game_Buttons.
#include "tests/game/gameplay/level_fixture.h"

namespace game::test {

using Commands = LevelFixture;

TEST_F(Commands, PauseMutesStopsTimeAndShowsThePanel) {
    start_level(3);
    gc().game_Buttons("Pause");
    EXPECT_EQ(engine::AudioListener::volume(), 0.f);
    EXPECT_TRUE(active("UI/Pause"));
    EXPECT_FALSE(active("UI/DogControls"));
    EXPECT_EQ(engine::Time::scale(), 0.f);
}

struct ResumeCase {
    const char* sound;  // nullptr: key missing
    float volume_after;
};

class ResumeSound : public LevelFixture, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeSound, RestoresTheVolumeOnlyWhenSoundIsOn) {
    if (GetParam().sound) engine::prefs::set_string("SoundStatus", GetParam().sound);
    start_level(3);
    gc().game_Buttons("Pause");
    gc().game_Buttons("Resume");
    EXPECT_EQ(engine::AudioListener::volume(), GetParam().volume_after);
    EXPECT_FALSE(active("UI/Pause"));
    EXPECT_EQ(engine::Time::scale(), 1.f);
}

INSTANTIATE_TEST_SUITE_P(Table, ResumeSound,
                         ::testing::Values(ResumeCase{nullptr, 0.f}, ResumeCase{"OFF", 0.f}, ResumeCase{"ON", 1.f}));

TEST_F(Commands, ResumeShowsTheDogControlsOnlyBeforeTheTruckPhase) {
    start_level(3);
    gc().game_Buttons("Pause");
    gc().game_Buttons("Resume");
    EXPECT_TRUE(active("UI/DogControls"));
    state::isgamestart = true;
    gc().game_Buttons("Pause");
    gc().game_Buttons("Resume");
    EXPECT_FALSE(active("UI/DogControls"));
}

TEST_F(Commands, NamesDifferingInCaseAndUnknownNamesDoNothing) {
    start_level(3);
    for (const char* name : {"pause", "PAUSE", "skip", "Continue", "", "Jump"}) gc().game_Buttons(name);
    step();
    EXPECT_FALSE(active("UI/Pause"));
    EXPECT_TRUE(active("UI/Skip"));
    EXPECT_EQ(engine::Time::scale(), 1.f);
    EXPECT_EQ(engine.scenes().current_index(), kGameplayIndex);
}

TEST_F(Commands, SkipStartsLevelThreeAndOnlyHidesTheOverlayInDogLevels) {
    start_level(3);
    gc().game_Buttons("Skip");
    EXPECT_TRUE(gc().starttime);
    EXPECT_FALSE(active("UI/Skip"));

    start_level(2);
    obj("UI/Skip").set_active(true);
    gc().game_Buttons("Skip");
    EXPECT_FALSE(gc().starttime);
    EXPECT_FALSE(active("UI/Skip"));
}

TEST_F(Commands, SceneChangesHappenAfterTheCommand) {
    start_level(3);
    gc().game_Buttons("Restart");
    EXPECT_EQ(engine.scenes().current_index(), kGameplayIndex);
    step();
    EXPECT_EQ(engine.scenes().current_index(), kGameplayIndex);
    EXPECT_EQ(engine::Time::scale(), 1.f);

    step();
    gc().game_Buttons("Home");
    step();
    EXPECT_EQ(engine.scenes().current_index(), 0);
}

TEST_F(Commands, NextOpensTheMenuOnItsLevelPanel) {
    start_level(3);
    gc().game_Buttons("Next");
    step();
    EXPECT_TRUE(GameController::isNext);
    EXPECT_EQ(engine.scenes().current()->name(), "newsp");
}

TEST_F(Commands, ContinueWithoutAConnectionClosesTheOfferIntoTheFailPanel) {
    engine::system::set_reachability_override(false);
    start_level(3);
    gc().START_game();
    gc().Fail_lvl();
    gc().game_Buttons("COntinue");
    EXPECT_TRUE(active("UI/NoConnection"));
    run(1.9);
    EXPECT_FALSE(active("UI/Fail"));
    run(0.3);
    EXPECT_TRUE(active("UI/Fail"));
    EXPECT_FALSE(active("UI/Offer"));
    EXPECT_FALSE(active("UI/NoConnection"));
}

}  // namespace game::test
