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

struct SoundCase {
    const char* command;
    const char* sound;  // nullptr: key missing
    float volume_after;
    // GoogleTest finds this friend through the argument's type and uses it to describe the case in
    // failure messages instead of dumping its bytes.
    friend void PrintTo(const SoundCase& c, std::ostream* os) {
        *os << c.command << " with " << (c.sound ? c.sound : "no SoundStatus");
    }
};

class CommandSound : public LevelFixture, public ::testing::WithParamInterface<SoundCase> {};

// Every command that goes on playing brings the sound back unless the player switched it off;
// a store where the switch was never touched plays sound.
TEST_P(CommandSound, RestoresTheVolumeUnlessSoundIsOff) {
    // For nullptr the key is left unset, so the missing key itself is what the command meets.
    if (GetParam().sound) engine::prefs::set_string("SoundStatus", GetParam().sound);
    start_level(3);
    gc().START_game();
    // The volume must be 0 before the command under test; otherwise an expected 1 would hold even
    // if the command did nothing.
    gc().game_Buttons("Pause");
    gc().game_Buttons(GetParam().command);
    EXPECT_EQ(engine::AudioListener::volume(), GetParam().volume_after);
}

// Five commands times three sound states make 15 cases. "COntinue" is the exact spelling the
// controller answers to, as names are matched by case.
INSTANTIATE_TEST_SUITE_P(Table, CommandSound, ::testing::ValuesIn([] {
    std::vector<SoundCase> cases;
    for (const char* command : {"Resume", "COntinue", "Restart", "Home", "Next"})
        for (auto [sound, volume] : {std::pair<const char*, float>{nullptr, 1.f}, {"OFF", 0.f}, {"ON", 1.f}})
            cases.push_back({command, sound, volume});
    return cases;
}()));

TEST_F(Commands, ResumeHidesThePausePanelAndRunsTime) {
    start_level(3);
    gc().game_Buttons("Pause");
    gc().game_Buttons("Resume");
    EXPECT_FALSE(active("UI/Pause"));
    EXPECT_EQ(engine::Time::scale(), 1.f);
}

struct DogControlsCase {
    int level;
    bool truck_phase;    // START_game has run (the dog met the truck, or the intro ended)
    bool earlier_truck;  // a truck level was played before in this run
    bool shown;
    friend void PrintTo(const DogControlsCase& c, std::ostream* os) {
        *os << "level " << c.level << (c.truck_phase ? ", truck phase" : ", opening")
            << (c.earlier_truck ? ", after a truck level" : "");
    }
};

class ResumeDogControls : public LevelFixture, public ::testing::WithParamInterface<DogControlsCase> {};

// The dog controls cover the pedals: "Resume" brings them back only during the dog phase of
// levels 1 and 2, whatever level was played before.
TEST_P(ResumeDogControls, ShowsThemOnlyWhileTheDogPhaseIsOn) {
    const DogControlsCase& c = GetParam();
    // A truck level is played first in the same engine, so state that survives a scene load would
    // show up in the level under test.
    if (c.earlier_truck) {
        start_level(4);
        gc().START_game();
    }
    start_level(c.level);
    if (c.truck_phase) gc().START_game();
    gc().game_Buttons("Pause");
    gc().game_Buttons("Resume");
    EXPECT_EQ(active("UI/DogControls"), c.shown);
}

// Two rows expect the controls, both in the opening of level 1 or 2. Levels 3 and 10 in their
// opening expect none, so being in an opening is not enough by itself.
INSTANTIATE_TEST_SUITE_P(Table, ResumeDogControls,
                         ::testing::Values(DogControlsCase{1, false, false, true}, DogControlsCase{2, false, true, true},
                                           DogControlsCase{1, true, false, false}, DogControlsCase{2, true, false, false},
                                           DogControlsCase{3, false, false, false}, DogControlsCase{3, true, false, false},
                                           DogControlsCase{7, true, true, false}, DogControlsCase{10, false, true, false}));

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
    // Switched on by hand so that the command has an overlay to hide in a dog level.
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
    // Home asks for the scene at index 0, and the change is checked after a frame has run, since a
    // command does not swap the scene under its caller.
    step();
    EXPECT_EQ(engine.scenes().current_index(), 0);
}

TEST_F(Commands, NextOpensTheMenuOnItsLevelPanel) {
    start_level(3);
    gc().game_Buttons("Next");
    step();
    // The flag can still be read because the fixture's menu scene is empty: it has no
    // Menucontroller to act on the flag and clear it.
    EXPECT_TRUE(GameController::isNext);
    EXPECT_EQ(engine.scenes().current()->name(), "newsp");
}

TEST_F(Commands, ContinueWithoutAConnectionClosesTheOfferIntoTheFailPanel) {
    // Overrides the connection that the fixture's constructor turned on, so the command takes its
    // no-connection path.
    engine::system::set_reachability_override(false);
    start_level(3);
    gc().START_game();
    gc().Fail_lvl();
    gc().game_Buttons("COntinue");
    EXPECT_TRUE(active("UI/NoConnection"));
    // The notice stays up about two seconds: the fail panel is still hidden 1.9 s after the
    // command and up by 2.2 s, when the offer and the notice are gone.
    run(1.9);
    EXPECT_FALSE(active("UI/Fail"));
    run(0.3);
    EXPECT_TRUE(active("UI/Fail"));
    EXPECT_FALSE(active("UI/Offer"));
    EXPECT_FALSE(active("UI/NoConnection"));
}

}  // namespace game::test

namespace game::test {

// Which banners are on screen: top-left, top-right, rectangle.
struct Banners {
    bool top_left = false, top_right = false, rectangle = false;
    // Compares all three flags, so a banner wrongly left on fails a check as much as one that is
    // missing.
    friend bool operator==(const Banners&, const Banners&) = default;
};

class BannerCalls : public LevelFixture {
protected:
    // Ends with the banners loaded but hidden, so what banners() sees later was switched on by the
    // calls under test.
    void start_with_ads() {
        start_level(3);
        // As the first scene's initializer does: banners load shown, then are hidden.
        AdsManager& ads = AdsManager::Instance();
        ads.InitializeAds();
        ads.HideAdmobBannerTop();
        ads.HideAdmobBannerRectangle();
        run(1.5);  // the simulated banners load
    }
    Banners banners() {
        Banners b;
        for (const auto& p : services::ads::simulation()->placeholders(1280, 720)) {
            if (p.kind == services::ads::PlaceholderKind::Rectangle) b.rectangle = true;
            // Banners are told apart by position on the 1280-wide screen: left of 640, its middle,
            // counts as top-left, anything else as top-right.
            if (p.kind == services::ads::PlaceholderKind::Banner) (p.rect.x < 640 ? b.top_left : b.top_right) = true;
        }
        return b;
    }
};

TEST_F(BannerCalls, PauseResumeAndTheFailPanelSwitchTheBanners) {
    start_with_ads();
    gc().game_Buttons("Resume");
    EXPECT_EQ(banners(), (Banners{true, false, false}));
    gc().game_Buttons("Pause");
    EXPECT_EQ(banners(), (Banners{false, true, true}));
    gc().game_Buttons("Resume");
    EXPECT_EQ(banners(), (Banners{true, false, false}));

    gc().START_game();
    gc().Fail_lvl();
    gc().Rewarded_close();
    run(0.2);
    EXPECT_EQ(banners(), (Banners{false, true, true}));  // the fail panel's banners
}

TEST_F(BannerCalls, AWatchedVideoContinuesTheLevelWithTheTopBanner) {
    start_with_ads();
    gc().START_game();
    gc().Fail_lvl();
    gc().game_Buttons("COntinue");
    // Ends the simulated video that the command opened, which grants the continue; the frames
    // after it let the level resume.
    services::ads::simulation()->finish_video();
    run(0.5);
    EXPECT_TRUE(gc().starttime);
    EXPECT_FALSE(active("UI/Offer"));
    EXPECT_EQ(banners(), (Banners{true, false, false}));
}

}  // namespace game::test
