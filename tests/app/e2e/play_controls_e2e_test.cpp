// The controls a player reaches in every phase of a level, played through the real binary: the
// pause button of the openings and the drive, and what the keyboard reaches behind the panels.
#include <gtest/gtest.h>

#include "tests/app/e2e/game_session.h"

namespace {

using e2e::GameSession;
using e2e::json;

const std::string kPause = "Canvas/PauseControl/Pause";
const std::string kTruck = "Trucks/Truck0";

// A level stepped into one of its running phases.
struct Phase {
    const char* name;
    int level;
    int frames;
    bool skip;  // the intro skipped: the drive
};
void PrintTo(const Phase& p, std::ostream* os) { *os << p.name; }

class PauseEverywhere : public testing::TestWithParam<Phase> {};

// The openings hide the HUD, but not the pause: it pauses the dog walk, its camera move and the
// intro as it pauses the drive, and comes back with "Resume".
TEST_P(PauseEverywhere, PausesAndComesBackWithResume) {
    const Phase& p = GetParam();
    GameSession game({"--scene", "GamePlay", "--level", std::to_string(p.level)});
    game.step_frames(3);
    if (p.skip) game.click("Canvas/SkipOverlay/Skip");
    game.step_frames(p.frames);
    ASSERT_TRUE(game.active(kPause));
    game.click(kPause);
    game.step_frames(1);
    EXPECT_TRUE(game.active("Canvas/PausePanel"));
    EXPECT_EQ(game.state()["time_scale"], 0.0);
    EXPECT_FALSE(game.active(kPause)) << "under the pause panel";
    game.click("Canvas/PausePanel/Resume");
    game.step_frames(1);
    EXPECT_EQ(game.state()["time_scale"], 1.0);
    EXPECT_TRUE(game.active(kPause));
    EXPECT_EQ(game.problems(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Phases, PauseEverywhere,
                         testing::Values(Phase{"Level1CameraMove", 1, 30, false}, Phase{"Level1Walk", 1, 260, false},
                                         Phase{"Level2Walk", 2, 260, false}, Phase{"Level3Intro", 3, 30, false},
                                         Phase{"Level3Drive", 3, 30, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the clock has stopped for good or a panel is up, there is nothing to pause.
TEST(PauseEverywhere, StepsAsideForTheOfferAndTheCompletePanel) {
    GameSession game({"--scene", "GamePlay", "--level", "3"});
    game.step_frames(3);
    game.click("Canvas/SkipOverlay/Skip");
    game.step_frames(3);
    game.must({{"cmd", "call"}, {"object", "GameManager"}, {"component", "GameController"}, {"operation", "Fail_lvl"}});
    game.step_frames(1);
    EXPECT_TRUE(game.active("Canvas/OfferPanel"));
    EXPECT_FALSE(game.active(kPause));
    game.must({{"cmd", "call"}, {"object", "GameManager"}, {"component", "GameController"}, {"operation", "RewardedContinue"}});
    game.step_frames(1);
    EXPECT_TRUE(game.active(kPause)) << "the continue runs the clock again";
    game.must({{"cmd", "call"}, {"object", "GameManager"}, {"component", "GameController"}, {"operation", "Complete_lvl"}});
    game.step_seconds(0.2);
    EXPECT_TRUE(game.active("Canvas/CompletePanel"));
    EXPECT_FALSE(game.active(kPause));
}

// A pause and resume during the opening's camera move shows the dog controls before the walker
// is out: the jump still finds the walker once it walks.
TEST(DogControls, JumpFindsTheWalkerAfterAPauseDuringTheOpening) {
    const std::string walker = "PlayerDogs/PlayerDog0";
    GameSession game({"--scene", "GamePlay", "--level", "1"});
    game.step_frames(30);
    game.click(kPause);
    game.step_frames(1);
    game.click("Canvas/PausePanel/Resume");
    game.step_seconds(4.5);
    ASSERT_TRUE(game.active(walker));
    game.must({{"cmd", "key"}, {"key", "j"}});
    game.step_frames(2);
    EXPECT_EQ(game.field(walker, "PlayerMovement", "jumping"), true);
    EXPECT_EQ(game.field("Canvas/DogControls", "onclickCanves", "player"), walker);
}

// The throttle the truck takes from the arrow key held down, as its controller sees it.
float throttle(GameSession& game) {
    const json vehicles = game.state()["vehicles"];
    for (const json& v : vehicles)
        if (v["object"] == kTruck) return v["throttle"];
    return 0;
}

// Held down from the intro on, the arrow key drives the truck exactly while its controls on the
// screen would take a finger: not in the intro, nor behind the offer once the clock ran out.
TEST(KeyboardDriving, DrivesOnlyWhileTheOnScreenControlsCouldBeTouched) {
    GameSession game({"--scene", "GamePlay", "--level", "3"});
    game.step_frames(3);
    const std::vector<float> waiting = game.position(kTruck);
    game.must({{"cmd", "key"}, {"key", "up"}, {"action", "down"}});
    game.step_seconds(1);
    EXPECT_EQ(throttle(game), 0.f) << "the intro";
    EXPECT_LT(e2e::distance(game.position(kTruck), waiting), 0.5f);

    game.click("Canvas/SkipOverlay/Skip");
    game.step_seconds(1);
    EXPECT_EQ(throttle(game), 1.f) << "the drive";
    game.must({{"cmd", "set"}, {"object", "GameManager"}, {"component", "GameController"}, {"field", "Game_timing"},
               {"value", 0.01}});
    game.step_frames(2);
    ASSERT_TRUE(game.active("Canvas/OfferPanel"));
    game.step_frames(2);
    EXPECT_EQ(throttle(game), 0.f) << "behind the offer";
    game.must({{"cmd", "call"}, {"object", "GameManager"}, {"component", "GameController"}, {"operation", "RewardedContinue"}});
    game.step_frames(2);
    EXPECT_EQ(throttle(game), 1.f) << "the continue";
}

// The handbrake key gives the truck the on-screen button's braking drag: 2 from the press, the
// light drag a second later.
TEST(KeyboardDriving, TheHandbrakeKeyBrakesWithTheButtonsDrag) {
    GameSession game({"--scene", "GamePlay", "--level", "3"});
    game.step_frames(3);
    game.click("Canvas/SkipOverlay/Skip");
    game.step_seconds(0.5);
    game.must({{"cmd", "key"}, {"key", "space"}, {"action", "down"}});
    game.step_frames(2);
    EXPECT_EQ(game.field(kTruck, "Rigidbody", "drag"), 2.0);
    game.step_seconds(1.1);
    EXPECT_NEAR(game.field(kTruck, "Rigidbody", "drag").get<double>(), 0.05, 1e-6);
}

}  // namespace
