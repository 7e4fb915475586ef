// The controls a player reaches in every phase of a level, played through the real binary: the
// pause button of the openings and the drive, and what the keyboard reaches behind the panels.
#include <gtest/gtest.h>

#include "tests/app/e2e/game_session.h"

namespace {

using e2e::GameSession;
using e2e::json;

const std::string kPause = "Canvas/PauseControl/Pause";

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

}  // namespace
