// Completion, failure, the offer's close and the rewarded continue.
#include <limits>

#include "game/objectives/col_scrpt.h"
#include "tests/game/gameplay/level_fixture.h"

namespace game::test {

using LevelEnd = LevelFixture;

// One row: the level completed, the "levels" value stored before it and the value expected
// afterwards.
struct ProgressCase {
    int level;
    int stored_before;
    int stored_after;
};

class Progress : public LevelFixture, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(Progress, RaisesTheStoredLevelOnlyUpwardsAndNeverToTen) {
    engine::prefs::set_int("levels", GetParam().stored_before);
    start_level(GetParam().level);
    gc().Complete_lvl();
    EXPECT_EQ(engine::prefs::get_int("levels"), GetParam().stored_after);
}

// Completing 3 over a stored 1 raises it to 3, replaying 2 over a stored 3 leaves 3, and
// completing 10 over 9 keeps 9, so 10 itself is not written.
INSTANTIATE_TEST_SUITE_P(Table, Progress,
                         ::testing::Values(ProgressCase{3, 1, 3}, ProgressCase{2, 3, 3}, ProgressCase{10, 9, 9},
                                           ProgressCase{3, 3, 3}));

TEST_F(LevelEnd, EachCompletionPaysCoinsAndSendsAnEvent) {
    start_level(3);
    gc().Complete_lvl();
    // The second call comes in the same frame and is not swallowed: coins and event are given per
    // call, here twice 200.
    gc().Complete_lvl();
    EXPECT_EQ(engine::prefs::get_int("gamecoins"), 400);
    int events = 0;
    for (const auto& e : services::analytics::events())
        if (e.name == "level_complete") {
            ++events;
            EXPECT_EQ(e.values.at("level_index"), 3);
        }
    EXPECT_EQ(events, 2);
    // Completion mutes the listener; the next level's first frame turns it up again.
    EXPECT_EQ(engine::AudioListener::volume(), 0.f);
}

TEST_F(LevelEnd, ARichPlayersCoinsStopAtTheTopInsteadOfWrapping) {
    // The 200 coins of a completion would pass the 32-bit maximum of 2147483647 by 153, so the sum
    // has to be clamped before it is stored.
    engine::prefs::set_int("gamecoins", 2147483600);
    start_level(3);
    gc().Complete_lvl();
    EXPECT_EQ(engine::prefs::get_int("gamecoins"), std::numeric_limits<std::int32_t>::max());
}

TEST_F(LevelEnd, CompletePanelFollowsATenthOfASecondLaterAndStopsTime) {
    start_level(3);
    gc().Complete_lvl();
    // A single frame is shorter than the panel's delay, so the panel must still be closed.
    step();
    EXPECT_FALSE(active("UI/Complete"));
    run(0.1);
    EXPECT_TRUE(active("UI/Complete"));
    EXPECT_EQ(engine::Time::scale(), 0.f);
}

TEST_F(LevelEnd, PanelsGuardOneAnother) {
    start_level(3);
    gc().game_Buttons("Pause");
    engine::Time::set_scale(1);  // let the delayed call come due
    gc().Complete_lvl();
    run(0.2);
    EXPECT_FALSE(active("UI/Complete"));
    // The open pause panel holds back the complete panel but not the reward, which is paid at the
    // call.
    EXPECT_EQ(engine::prefs::get_int("gamecoins"), 200);

    gc().game_Buttons("Resume");
    gc().Fail_lvl();
    EXPECT_TRUE(active("UI/Offer"));
    gc().Fail_lvl();  // the offer is up: ignored
    // Unlike the pause panel, an open offer does not hold completion back.
    gc().Complete_lvl();
    run(0.2);
    EXPECT_TRUE(active("UI/Complete"));
    gc().Rewarded_close();  // interstitial still shown, no fail panel over the complete panel
    // The complete panel has stopped time. Without this a delayed fail panel could not come due,
    // and the check below would pass without proving anything.
    engine::Time::set_scale(1);
    run(0.2);
    EXPECT_FALSE(active("UI/Fail"));
}

TEST_F(LevelEnd, FailureOffersTheContinueAndKeepsTimeRunning) {
    start_level(3);
    gc().START_game();
    gc().Fail_lvl();
    EXPECT_TRUE(active("UI/Offer"));
    EXPECT_FALSE(active("UI/HUD"));
    // The countdown is halted through this flag and not through the time scale, which stays at 1,
    // unlike after a completion.
    EXPECT_FALSE(gc().starttime);
    EXPECT_EQ(engine::Time::scale(), 1.f);
}

// Before the player reaches for Continue, the offer shows whether its video can play: the
// offline marks without a connection, the usual notice with one, looked at each time it opens.
TEST_F(LevelEnd, TheOfferSaysBeforehandWhetherItsVideoCanPlay) {
    start_level(3);
    engine::Scene& s = *engine.scenes().current();
    engine::GameObject& offline = s.create_object("OfflineMark", &obj("UI/Offer"));
    engine::GameObject& online = s.create_object("OnlineNotice", &obj("UI/Offer"));
    gc().offline_marks = {engine::weak(offline)};
    gc().online_marks = {engine::weak(online)};
    // The third value repeats the first, to show that the marks switch back and are not settled by
    // the first or second opening.
    for (const bool reachable : {false, true, false}) {
        engine::system::set_reachability_override(reachable);
        gc().START_game();
        gc().Fail_lvl();
        ASSERT_TRUE(active("UI/Offer"));
        EXPECT_EQ(active("UI/Offer/OfflineMark"), !reachable);
        EXPECT_EQ(active("UI/Offer/OnlineNotice"), reachable);
        // Closes the offer again; while it is up, the next pass's Fail_lvl would be ignored.
        gc().RewardedContinue();
    }
}

struct ContinueCase {
    float time_left;
    float time_after;
};

class ContinueTime : public LevelFixture, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueTime, AddsFortySecondsOnlyWhenLittleWasLeft) {
    start_level(3);
    gc().START_game();
    gc().Fail_lvl();
    // Set after the failure with no frame in between, so RewardedContinue sees exactly the row's
    // value and the result can be compared without tolerance.
    gc().Game_timing = GetParam().time_left;
    gc().RewardedContinue();
    EXPECT_EQ(gc().Game_timing, GetParam().time_after);
    EXPECT_TRUE(gc().starttime);
    EXPECT_TRUE(active("UI/HUD"));
    EXPECT_FALSE(active("UI/Offer"));
}

// The limit lies between the last two rows: 15 seconds still gain 40 and become 55, while 16 stay
// 16.
INSTANTIATE_TEST_SUITE_P(Table, ContinueTime,
                         ::testing::Values(ContinueCase{0, 40}, ContinueCase{15, 55}, ContinueCase{16, 16}));

TEST_F(LevelEnd, ContinuePutsTheTruckBackAtTheLastCheckpointAndReleasesIt) {
    start_level(3);
    gc().START_game();
    auto& checkpoint = engine.scenes().current()->create_object("Checkpoint");
    checkpoint.transform().set_position({7, 1, 70});
    checkpoint.transform().set_rotation(engine::euler({0, 45, 0}));
    colScrpt::LastCheckpoint = engine::weak(checkpoint.transform());
    checkpoint.set_active(false);  // passed checkpoints are hidden; their pose still counts
    auto* body = truck().get_component<engine::Rigidbody>();
    // The body is frozen here, and time slowed below, so that the continue has something to undo;
    // with both already normal the last two checks would prove nothing.
    body->set_kinematic(true);
    gc().Fail_lvl();
    engine::Time::set_scale(0.5f);
    gc().RewardedContinue();
    EXPECT_NEAR(glm::distance(truck().transform().position(), engine::Vec3(7, 1, 70)), 0, 1e-3);
    EXPECT_NEAR(engine::angle_between(truck().transform().rotation(), engine::euler({0, 45, 0})), 0, 0.1);
    EXPECT_FALSE(body->is_kinematic());
    EXPECT_EQ(engine::Time::scale(), 1.f);
}

TEST_F(LevelEnd, ContinueWithNoCheckpointOfThisLevelGoesToTheLevelStart) {
    start_level(3);
    gc().START_game();
    // A checkpoint of an earlier scene: gone with it.
    {
        // LastCheckpoint is a static weak handle. It outlives the scene but does not keep the
        // checkpoint alive, so loading the level again has to leave it empty rather than pointing
        // at a destroyed transform.
        auto& old = engine.scenes().current()->create_object("OldCheckpoint");
        colScrpt::LastCheckpoint = engine::weak(old.transform());
    }
    start_level(3);
    EXPECT_TRUE(colScrpt::LastCheckpoint.empty());
    gc().START_game();
    // Moved far off, so that the return to level 3's start marker, where START_game also places
    // the truck, can be told from the truck never having moved.
    truck().transform().set_position({0, 0, 900});
    gc().Fail_lvl();
    gc().RewardedContinue();
    EXPECT_NEAR(glm::distance(truck().transform().position(), engine::Vec3(30, 0, 5)), 0, 1e-3);
}

TEST_F(LevelEnd, GcNeverReachesAControllerThatIsGone) {
    start_level(3);
    EXPECT_FALSE(GameController::gc.empty());
    // Loading another scene destroys the controller, and the static handle must then read as
    // empty, so code that outlives the level can test it first.
    engine.scenes().load_now(0);
    EXPECT_TRUE(GameController::gc.empty());
}

}  // namespace game::test
