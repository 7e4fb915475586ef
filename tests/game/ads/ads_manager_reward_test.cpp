// The per-frame check, the "Cash" payout, the continue after a rewarded video, and events that
// come from a provider thread.
#include <limits>
#include <thread>

#include "game/state/pref_keys.h"
#include "tests/game/ads/ads_fixture.h"

namespace game::test {

using engine::log::Level;
using services::ads::Provider;

namespace {
// Counts the level's continues and where they ran.
struct ContinueProbe {
    int calls = 0;
    // Once a call comes from another thread this stays false, so one check at the end covers all
    // calls.
    bool all_on_main = true;
    // The thread that creates the probe, which is the test's own, counts as the main thread.
    std::thread::id main = std::this_thread::get_id();

    void install() {
        AdsManager::on_rewarded_continue = [this] {
            ++calls;
            all_on_main = all_on_main && std::this_thread::get_id() == main;
        };
    }
};
}  // namespace

struct CadenceCase {
    float scale;
    // The timer has to go past 1 s, not just reach it. At scale 1, four frames make exactly 1.0
    // and the fifth triggers the check; at scale 2, two frames make 1.0 and the third does. The
    // excess is not carried over, or the gaps would be shorter.
    int frames_between_checks;  // frames of 0.25 s
    // GoogleTest finds this by argument lookup and prints it in place of the raw bytes.
    friend void PrintTo(const CadenceCase& c, std::ostream* os) { *os << "scale " << c.scale; }
};

class CheckCadence : public AdsFixture, public ::testing::WithParamInterface<CadenceCase> {};

// The check refreshes RewardIsAwailable; with network A unfilled, a field set by hand is cleared
// exactly in the frames the check runs.
TEST_P(CheckCadence, RunsEveryFramePausedOtherwiseOncePerIntervalOfScaledTime) {
    // With no video to be had, the check can only turn the field to false, which makes each run
    // visible.
    sim().set_fill(Provider::A, 0);
    AdsManager& ads = start();
    engine::Time::set_scale(GetParam().scale);
    step();  // the new scale reaches the frame time from the next frame on

    std::vector<int> check_frames;
    for (int i = 0; i < 24; ++i) {
        ads.RewardIsAwailable = true;
        engine.run_frame(0.25f);
        if (!ads.RewardIsAwailable) check_frames.push_back(i);
    }
    // Three checks give at least two gaps to compare; without this the loop below could pass on an
    // empty list.
    ASSERT_GE(check_frames.size(), 3u);
    for (size_t i = 1; i < check_frames.size(); ++i)
        EXPECT_EQ(check_frames[i] - check_frames[i - 1], GetParam().frames_between_checks);
}

// Scale 1: 0.25 s a frame, the check once the timer passes 1 s. Scale 2: 0.5 s a frame.
INSTANTIATE_TEST_SUITE_P(Scales, CheckCadence,
                         ::testing::Values(CadenceCase{0.f, 1}, CadenceCase{1.f, 5}, CadenceCase{2.f, 3}));

TEST_F(AdsFixture, TwoRewardsBeforeTheNextCheckPayCashOnce) {
    ContinueProbe probe;
    probe.install();
    engine::prefs::set_int(keys::Cash, 50);
    AdsManager& ads = start();
    // Longer than both videos together, so the two rewards are waiting when the check finally
    // runs.
    ads.updateFrequency = 30.f;  // no check while the two videos play
    for (int i = 0; i < 2; ++i) {
        let_ads_load();
        ads.ShowRewardBasedVideo();
        ASSERT_EQ(screen_kind(), "rewarded_video");
        sim().finish_video();
        step();
    }
    EXPECT_EQ(probe.calls, 2) << "each reward continues the level at once";
    EXPECT_EQ(engine::prefs::get_int(keys::Cash), 50) << "the payout waits for the check";

    run(30);
    // One payout of 100 on top of 50, although two rewards came in: they are not counted
    // separately.
    EXPECT_EQ(engine::prefs::get_int(keys::Cash), 150);
    // Time for one more check, which must find nothing left to pay.
    run(30);
    EXPECT_EQ(engine::prefs::get_int(keys::Cash), 150);
}

TEST_F(AdsFixture, CashStopsAtTheTopInsteadOfWrapping) {
    // A payout of 100 would go 70 past the largest value.
    engine::prefs::set_int(keys::Cash, std::numeric_limits<std::int32_t>::max() - 30);
    AdsManager& ads = start();
    let_ads_load();
    ads.ShowRewardBasedVideo();
    sim().finish_video();
    // Covers the default check interval of one second, so the payout has been made.
    run(2);
    EXPECT_EQ(engine::prefs::get_int(keys::Cash), std::numeric_limits<std::int32_t>::max());
}

TEST_F(AdsFixture, NetworkARewardedFlowWritesEachEventAndContinues) {
    ContinueProbe probe;
    probe.install();
    AdsManager& ads = start();
    let_ads_load();
    ads.ShowBannerRectangle();
    ads.ShowRewardBasedVideo();
    // The simulated video lasts 2 s, so half a second is left for the closing events.
    run(2.5);  // the countdown runs out: watched to the end

    // The reward itself writes no line with this prefix, so the list below has none. That it was
    // given shows in the probe's count.
    std::vector<std::string> texts;
    for (const auto& l : engine::log::lines())
        if (l.text.starts_with("HandleRewardBasedVideo")) texts.push_back(l.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "HandleRewardBasedVideoLoaded event received", "HandleRewardBasedVideoOpened event received",
                         "HandleRewardBasedVideoStarted event received",
                         // the next video loads while this one plays
                         "HandleRewardBasedVideoLoaded event received", "HandleRewardBasedVideoClosed event received"}));
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(visible_banners(), std::vector{services::ads::PlaceholderKind::Banner}) << "top banner back, rectangle hidden";
    EXPECT_EQ(sim().placeholders(1280, 720)[0].rect.x, 0.f);
}

TEST_F(AdsFixture, NetworkAVideoClosedWithoutRewardLeavesTheLevelAlone) {
    ContinueProbe probe;
    probe.install();
    // The video is ended early in the first pass and runs out in the second; neither may count as
    // a reward.
    for (bool by_countdown : {false, true}) {
        sim().set_outcome(Provider::A, services::ads::Outcome::ClosedNoReward);
        AdsManager& ads = start();
        let_ads_load();
        ads.ShowRewardBasedVideo();
        if (by_countdown) run(2.5);
        else sim().skip_video();
        // Longer than the check interval, so a payout wrongly left waiting would show up in the
        // cash read below.
        run(1.5);
    }
    EXPECT_EQ(probe.calls, 0);
    EXPECT_EQ(count_lines("HandleRewardBasedVideoClosed event received"), 2);
    EXPECT_EQ(engine::prefs::get_int(keys::Cash), 0);
}

TEST_F(AdsFixture, LoadFailureAndLeavingTheAppAreOnlyLogged) {
    sim().set_fill(Provider::A, 0);
    AdsManager& ads = start();
    let_ads_load();
    EXPECT_TRUE(has_line(Level::Debug, "HandleRewardBasedVideoFailedToLoad event received with message: No fill"));

    sim().set_fill(Provider::A, 1);
    ads.ShowRewardBasedVideo();  // not ready: asks again, and network B plays instead
    // Ends network B's video, so that the one network A was asked for can be shown after loading.
    sim().close_video();
    let_ads_load();
    ads.ShowRewardBasedVideo();
    sim().click_video();
    step();
    EXPECT_TRUE(has_line(Level::Debug, "HandleRewardBasedVideoLeftApplication event received"));
}

TEST_F(AdsFixture, EventsFromAProviderThreadAreHandledOnTheMainThread) {
    auto cfg = config();
    // These events are raised on a background thread. Together with the reward arriving after the
    // close, this is the order in which a handler could most easily run on the wrong thread or too
    // early.
    cfg.background_events = {"loaded", "opening", "started", "rewarded", "closed", "result"};
    cfg.reward_after_close = true;
    // Must replace the fixture's networks before start(), which connects the manager to them.
    services::ads::use_simulation(cfg);
    ContinueProbe probe;
    probe.install();
    AdsManager& ads = start();
    let_ads_load();

    ads.ShowRewardBasedVideo();
    sim().finish_video();
    EXPECT_EQ(probe.calls, 0) << "nothing runs until the main thread drains the queue";
    // The finished video's events are already queued, so the zero above means they wait and not
    // that they are missing.
    EXPECT_GT(services::ads::main_thread_queue().pending(), 0u);
    step();
    EXPECT_EQ(probe.calls, 1);

    sim().set_fill(Provider::A, 0);
    run(1);
    ads.ShowRewardBasedVideo();  // network B this time
    sim().finish_video();
    step();
    // Counts on from the first video: one continue from each network.
    EXPECT_EQ(probe.calls, 2);
    EXPECT_TRUE(probe.all_on_main);
}

struct ResultCase {
    const char* name;
    services::ads::Outcome outcome;
    // Doubles as the expected state of the rectangle: it is hidden after a continue and visible
    // after a skipped or failed video.
    int continues;
    Level level;
    std::string line;
    friend void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }
};

class OrbitResult : public AdsFixture, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(OrbitResult, ContinuesOnlyWhenFinishedAndNeverPaysCash) {
    const auto& c = GetParam();
    ContinueProbe probe;
    probe.install();
    sim().set_outcome(Provider::B, c.outcome);
    AdsManager& ads = start();
    let_ads_load();
    // Network A's one video is used up and finds no fill again, so network B plays next.
    ads.ShowRewardBasedVideo();
    sim().set_fill(Provider::A, 0);
    sim().close_video();
    let_ads_load();
    // The rectangle has to be up before the video, or the last check could not tell hidden from
    // never shown.
    ads.ShowBannerRectangle();

    ads.ShowRewardBasedVideo();
    // The 2 s video plus a full check interval, so a cash payout would have happened by now if one
    // were due.
    run(3);

    EXPECT_EQ(probe.calls, c.continues);
    EXPECT_TRUE(has_line(c.level, c.line));
    EXPECT_EQ(engine::prefs::get_int(keys::Cash), 0);
    const bool rectangle_shown = std::ranges::count(visible_banners(), services::ads::PlaceholderKind::Rectangle) > 0;
    EXPECT_EQ(rectangle_shown, c.continues == 0);
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Results, OrbitResult,
    ::testing::Values(
        ResultCase{"Finished", services::ads::Outcome::Finished, 1, Level::Debug, "Video completed - Offer a reward to the player"},
        ResultCase{"Skipped", services::ads::Outcome::Skipped, 0, Level::Warning, "Video was skipped - Do NOT reward the player"},
        ResultCase{"Failed", services::ads::Outcome::Failed, 0, Level::Error, "Video failed to show"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace game::test
