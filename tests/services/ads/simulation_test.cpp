// The simulated networks on their own: latency, fill, the rewarded flow and its orderings,
// network B's placements and results, the placeholders, and the settings they read.
#include "services/ads/ad_simulation.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "services/ads/ad_settings.h"
#include "engine/time/clock.h"
#include "services/ads/networks.h"

namespace services::ads {

namespace {
// Short, equal times for both networks that the ticks below are built on: 0.6 s is just past a
// load, and 3.1 s is just past a video. Fill and outcome keep their defaults unless a test changes
// them.
SimConfig quick() {
    SimConfig c;
    c.a.latency_seconds = c.b.latency_seconds = 0.5;
    c.a.video_seconds = c.b.video_seconds = 3;
    c.b_placements = {"video", "rewardedVideo"};
    return c;
}

// Every event of the rewarded video, by name, with the thread it was raised on.
struct EventLog {
    // The two lists grow together, so threads[i] is the thread that raised names[i].
    std::vector<std::string> names;
    std::vector<std::thread::id> threads;

    // Subscribes one handler per event, so the order of names is the order in which the video
    // raised them. The handlers keep a pointer to this log, which must stay alive and in place
    // while events can still arrive.
    void watch(RewardedVideoAd& v) {
        auto add = [this](const char* name) {
            // The generic parameters let one lambda serve every event, whatever arguments it
            // carries.
            return [this, name](const auto&, const auto&) {
                names.push_back(name);
                threads.push_back(std::this_thread::get_id());
            };
        };
        v.loaded.subscribe(add("loaded"));
        v.failed_to_load.subscribe(add("failed_to_load"));
        v.opening.subscribe(add("opening"));
        v.started.subscribe(add("started"));
        v.rewarded.subscribe(add("rewarded"));
        v.closed.subscribe(add("closed"));
        v.left_application.subscribe(add("left_application"));
    }
};

using Names = std::vector<std::string>;
}  // namespace

TEST(AdSimulation, LoadsCompleteAfterTheLatencyInUnscaledTimeEvenWhilePaused) {
    engine::Engine engine;
    use_simulation(quick());
    install(engine);
    // If the second call added another tick per frame, the first frame would count as 0.8 s, pass
    // the 0.5 s latency and show the banner too early.
    install(engine);  // once per engine
    auto banner = network_a().create_banner("u", BannerSize::Banner, AdPosition::TopLeft);
    banner->load(AdRequest{});
    // Stops scaled time after the load has begun; the load must go on regardless, because it
    // counts unscaled seconds.
    engine::Time::set_scale(0);

    // 0.4 s is short of the 0.5 s latency, and the next frame brings the total to 0.6 s.
    engine.run_frame(0.4f);
    EXPECT_TRUE(simulation()->placeholders(1280, 720).empty());
    engine.run_frame(0.2f);
    EXPECT_EQ(simulation()->placeholders(1280, 720).size(), 1u);
}

TEST(AdSimulation, RewardedVideoRaisesItsEventsInTheConfiguredOrder) {
    struct Case {
        const char* name;
        Outcome outcome;
        bool reward_after_close;
        Names events;
    };
    // The events common to the runs in which the video really plays; with() appends how each of
    // them ends.
    const Names opened{"loaded", "opening", "started"};
    auto with = [&](Names tail) {
        Names all = opened;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    // A failed show still raises "closed", but neither "opening" nor "started", so code that waits
    // for the end of a video gets its signal in every case. Whether the reward comes before or
    // after the close is a setting of its own.
    for (const Case& c : {Case{"finished", Outcome::Finished, false, with({"rewarded", "closed"})},
                          Case{"reward after close", Outcome::Finished, true, with({"closed", "rewarded"})},
                          Case{"no reward", Outcome::ClosedNoReward, false, with({"closed"})},
                          Case{"skipped", Outcome::Skipped, false, with({"closed"})},
                          Case{"failed", Outcome::Failed, false, {"loaded", "closed"}}}) {
        SCOPED_TRACE(c.name);
        SimConfig cfg = quick();
        cfg.a.outcome = c.outcome;
        cfg.reward_after_close = c.reward_after_close;
        AdSimulation sim(cfg);
        auto video = sim.network_a()->rewarded_video();
        EventLog log;
        log.watch(*video);
        video->load(AdRequest{}, "unit");
        sim.tick(0.6);
        ASSERT_TRUE(video->is_loaded());

        video->show();
        // The fill is spent when the show begins, not when the video ends, so another show needs
        // another load.
        EXPECT_FALSE(video->is_loaded()) << "a fill plays once";
        // 2.9 s is just inside the 3 s video and the next 0.2 s goes past its end. Only the failed
        // outcome has an empty screen at this point, since it never got on screen.
        sim.tick(2.9);
        EXPECT_EQ(sim.state()["screen"].is_null(), c.outcome == Outcome::Failed) << "on screen until the countdown ends";
        sim.tick(0.2);
        EXPECT_TRUE(sim.state()["screen"].is_null());
        EXPECT_EQ(log.names, c.events);
    }
}

TEST(AdSimulation, ConsoleEndsTheVideoOnScreenAndChangesFillAtRunTime) {
    SimConfig cfg = quick();
    // A fill of 0 makes the first load fail for certain, so the test doesn't depend on chance.
    cfg.a.fill = 0;
    AdSimulation sim(cfg);
    auto video = sim.network_a()->rewarded_video();
    EventLog log;
    log.watch(*video);
    video->load(AdRequest{}, "unit");
    sim.tick(0.6);
    EXPECT_EQ(log.names, Names{"failed_to_load"});

    sim.set_fill(Provider::A, 5);  // clamped to 1
    EXPECT_EQ(sim.state()["network_a"]["fill"], 1.0);
    // The same video object can load again after a failure; its subscriptions stay, so the log
    // continues in one list.
    video->load(AdRequest{}, "unit");
    sim.tick(0.6);
    video->show();
    // Ends the video at once, with its reward, though no time has passed since the show. The call
    // reports whether there was a video to end, which is why the next one returns false.
    EXPECT_TRUE(sim.finish_video());
    EXPECT_FALSE(sim.skip_video()) << "nothing left on screen";
    EXPECT_EQ(log.names, (Names{"failed_to_load", "loaded", "opening", "started", "rewarded", "closed"}));
}

TEST(AdSimulation, BackgroundEventsAreRaisedOnAnotherThread) {
    SimConfig cfg = quick();
    // Named event by event: "loaded" moves to another thread, while "opening" and "started" stay
    // on the thread that calls show.
    cfg.background_events = {"loaded"};
    AdSimulation sim(cfg);
    auto video = sim.network_a()->rewarded_video();
    EventLog log;
    log.watch(*video);
    video->load(AdRequest{}, "unit");
    sim.tick(0.6);
    video->show();
    // Checked with ASSERT because the lines below index the thread list. The log is read straight
    // after show, so the background event must have been delivered by then.
    ASSERT_EQ(log.names, (Names{"loaded", "opening", "started"}));
    EXPECT_NE(log.threads[0], std::this_thread::get_id());
    EXPECT_EQ(log.threads[1], std::this_thread::get_id());
}

TEST(AdSimulation, NetworkBPlacementsFillAfterInitialiseAndAreUsedUpByAShow) {
    AdSimulation sim(quick());
    auto& b = *sim.network_b();
    // Placements start to load at initialise and take the latency like any other ad, so content is
    // null both before that call and right after it.
    EXPECT_EQ(b.content("video"), nullptr);
    b.initialize("game", false);
    EXPECT_EQ(b.content("video"), nullptr) << "still loading";
    sim.tick(0.6);
    auto content = b.content("video");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(b.content("unknown"), nullptr);

    std::vector<ShowResult> results;
    // The content is used up as soon as the show starts. Its placement stays empty until it has
    // loaded again.
    b.show(content, [&](ShowResult r) { results.push_back(r); });
    EXPECT_EQ(b.content("video"), nullptr);
    // This content is loaded and valid; it is refused only because the first video holds the
    // screen. The refusal reaches the handler at once and leaves that video running.
    b.show(b.content("rewardedVideo"), [&](ShowResult r) { results.push_back(r); });
    EXPECT_EQ(results, std::vector{ShowResult::Failed}) << "one full-screen ad at a time";
    // One tick covers both the 3 s video and the 0.5 s reload of its placement, so by now the
    // result is in and new content is ready.
    sim.tick(3.1);
    EXPECT_EQ(results, (std::vector{ShowResult::Failed, ShowResult::Finished}));
    ASSERT_NE(b.content("video"), nullptr) << "filled again while the video played";

    // The placement has new content, but this is the old object from the first show. It stays
    // spent and doesn't pass for the new fill.
    b.show(content, [&](ShowResult r) { results.push_back(r); });
    EXPECT_EQ(results.back(), ShowResult::Failed) << "content already shown is stale";
}

TEST(AdSimulation, NetworkBResultFollowsHowTheVideoEnded) {
    struct Case {
        Outcome configured;
        // A null pointer lets the countdown run out; otherwise this console command ends the video
        // first.
        bool (AdSimulation::*console)();
        ShowResult expected;
    };
    // Network B has no result for a close without reward and reports it as Skipped. A console
    // command wins over the configured outcome: a video set to be skipped still gives Finished
    // when it is finished by hand.
    for (const Case& c : {Case{Outcome::Finished, nullptr, ShowResult::Finished},
                          Case{Outcome::Skipped, nullptr, ShowResult::Skipped},
                          Case{Outcome::ClosedNoReward, nullptr, ShowResult::Skipped},
                          Case{Outcome::Failed, nullptr, ShowResult::Failed},
                          Case{Outcome::Finished, &AdSimulation::skip_video, ShowResult::Skipped},
                          Case{Outcome::Finished, &AdSimulation::close_video, ShowResult::Skipped},
                          Case{Outcome::Skipped, &AdSimulation::finish_video, ShowResult::Finished}}) {
        SimConfig cfg = quick();
        cfg.b.outcome = c.configured;
        AdSimulation sim(cfg);
        sim.network_b()->initialize("game", false);
        sim.tick(0.6);
        std::vector<ShowResult> results;
        sim.network_b()->show(sim.network_b()->content("video"), [&](ShowResult r) { results.push_back(r); });
        if (c.console) (sim.*c.console)();
        // Runs past the video's end even when the console has closed it already. Comparing the
        // whole list then shows that the handler was called exactly once.
        sim.tick(3.1);
        EXPECT_EQ(results, std::vector{c.expected}) << outcome_name(c.configured);
    }
}

// The game can quit while a video is on screen: the simulation then frees all it holds,
// the result handler of the video too.
TEST(AdSimulation, AVideoStillOnScreenIsFreedWithTheSimulation) {
    auto held_by_handler = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held_by_handler;
    {
        AdSimulation sim(quick());
        sim.network_b()->initialize("game", false);
        sim.tick(0.6);
        // The move hands the only strong reference to the handler, so the weak pointer expires
        // exactly when the simulation lets the handler go. Without the move the local variable
        // would keep the value alive and the check would fail.
        sim.network_b()->show(sim.network_b()->content("video"), [held = std::move(held_by_handler)](ShowResult) {});
        // Makes sure the video is still running when the scope closes, otherwise the test would
        // only cover a handler already released.
        ASSERT_NE(sim.state()["screen"], nullptr);
    }
    EXPECT_TRUE(watch.expired());
}

// The console tells which network's ad is on screen and for which unit or placement.
TEST(AdSimulation, TheAdOnScreenNamesItsNetworkAndPlacement) {
    const struct {
        const char* kind;
        std::function<void(AdSimulation&)> show;
        const char* network;
        const char* placement;
    } cases[] = {
        {"interstitial",
         [](AdSimulation& sim) {
             // The ad object goes away when this lambda returns, so the card must stay on screen
             // without it.
             auto ad = sim.network_a()->create_interstitial("unit-i");
             ad->load(AdRequest{});
             sim.tick(0.6);
             ad->show();
         },
         "a", "unit-i"},
        {"rewarded_video",
         [](AdSimulation& sim) {
             auto video = sim.network_a()->rewarded_video();
             video->load(AdRequest{}, "unit-v");
             sim.tick(0.6);
             video->show();
         },
         "a", "unit-v"},
        {"video",
         [](AdSimulation& sim) {
             sim.network_b()->initialize("game", false);
             sim.tick(0.6);
             // The result handler may be left empty when the caller doesn't need the outcome.
             sim.network_b()->show(sim.network_b()->content("rewardedVideo"), {});
         },
         "b", "rewardedVideo"},
    };
    for (const auto& c : cases) {
        AdSimulation sim(quick());
        c.show(sim);
        // Taken once as a copy, and checked to be an object before its fields are read by name.
        const nlohmann::json screen = sim.state()["screen"];
        ASSERT_TRUE(screen.is_object()) << c.kind;
        EXPECT_EQ(screen["kind"], c.kind);
        EXPECT_EQ(screen["network"], c.network) << c.kind;
        EXPECT_EQ(screen["placement"], c.placement) << c.kind;
    }
}

TEST(AdSimulation, PlaceholdersShowBannersAtTheirCornersAndTheCardWithCountdown) {
    AdSimulation sim(quick());
    auto& a = *sim.network_a();
    auto top_left = a.create_banner("u", BannerSize::Banner, AdPosition::TopLeft);
    auto top_right = a.create_banner("u", BannerSize::Banner, AdPosition::TopRight);
    auto rect = a.create_banner("r", BannerSize::MediumRectangle, AdPosition::BottomRight);
    auto inters = a.create_interstitial("i");
    for (auto* b : {top_left.get(), top_right.get(), rect.get()}) b->load(AdRequest{});
    inters->load(AdRequest{});
    // Hidden while its load is still under way: the load completes but the banner takes no place
    // in the list, which leaves two banners and the card.
    top_right->hide();
    sim.tick(0.6);
    inters->show();
    sim.tick(1);

    const auto p = sim.placeholders(1280, 720);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].kind, PlaceholderKind::Banner);
    // The list keeps the order in which the banners were created, with the full-screen card last.
    EXPECT_EQ((std::vector{p[0].rect.x, p[0].rect.y, p[0].rect.w, p[0].rect.h}), (std::vector{0.f, 0.f, 320.f, 50.f}));
    EXPECT_EQ(p[1].kind, PlaceholderKind::Rectangle);
    // A bottom right corner is the screen less the ad's size: 1280 - 300 = 980 and 720 - 250 =
    // 470.
    EXPECT_EQ((std::vector{p[1].rect.x, p[1].rect.y}), (std::vector{980.f, 470.f}));
    EXPECT_EQ(p[2].kind, PlaceholderKind::Interstitial);
    EXPECT_EQ(p[2].rect.w, 1280.f);
    // One second of the card's 3 s has been counted since it was shown.
    EXPECT_FLOAT_EQ(p[2].seconds_left, 2.f);
    ASSERT_TRUE(p[2].close_button.has_value());

    top_right->show();
    // Back in its place as the second banner, with its right edge on the screen's: 1280 - 320 =
    // 960. The list now has four entries, so the count of 3 below shows that the destroyed
    // rectangle left and that show did not bring it back.
    EXPECT_EQ(sim.placeholders(1280, 720)[1].rect.x, 960.f);
    rect->destroy();
    rect->show();
    EXPECT_EQ(sim.placeholders(1280, 720).size(), 3u) << "a destroyed banner stays gone";
}

// The close button shows after its delay where the real kind has one (an interstitial, a plain
// video), never on a rewarded video; a press on it ends the card as its countdown would, a press
// beside it or before it shows does nothing.
TEST(AdSimulation, TheCloseButtonShowsAfterItsDelayAndAPressOnItEndsTheCard) {
    const struct {
        const char* kind;
        std::function<void(AdSimulation&, std::vector<ShowResult>&)> show;
        // Seconds from the show until the button appears; empty for the kinds that don't get one.
        std::optional<double> delay;
    } cases[] = {
        {"interstitial",
         [](AdSimulation& sim, std::vector<ShowResult>&) {
             auto ad = sim.network_a()->create_interstitial("i");
             ad->load(AdRequest{});
             sim.tick(0.6);
             ad->show();
         },
         1.0},
        {"network B video",
         [](AdSimulation& sim, std::vector<ShowResult>& results) {
             sim.network_b()->initialize("game", false);
             sim.tick(0.6);
             sim.network_b()->show(sim.network_b()->content("video"), [&](ShowResult r) { results.push_back(r); });
         },
         2.0},
        {"network B rewarded video",
         [](AdSimulation& sim, std::vector<ShowResult>&) {
             sim.network_b()->initialize("game", false);
             sim.tick(0.6);
             sim.network_b()->show(sim.network_b()->content("rewardedVideo"), {});
         },
         std::nullopt},
        {"network A rewarded video",
         [](AdSimulation& sim, std::vector<ShowResult>&) {
             auto video = sim.network_a()->rewarded_video();
             video->load(AdRequest{}, "v");
             sim.tick(0.6);
             video->show();
         },
         std::nullopt},
    };
    const float w = 1280, h = 720;
    const ScreenRect button = close_button_rect(w, h);
    // The middle of the button, worked out by the same function that places it, so the test
    // doesn't carry its own copy of the layout.
    const float x = button.x + button.w / 2, y = button.y + button.h / 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        SimConfig cfg = quick();
        cfg.interstitial_seconds = 3;
        AdSimulation sim(cfg);
        std::vector<ShowResult> results;
        c.show(sim, results);
        ASSERT_TRUE(sim.full_screen_shown());
        // Stops 0.1 s before the button is due, at 0.9 s or 1.9 s. The kinds without a button run
        // to 2.5 s, past both delays but still inside the 3 s video, so the card is there to be
        // asked.
        sim.tick(c.delay ? *c.delay - 0.1 : 2.5);
        EXPECT_FALSE(sim.placeholders(w, h).back().close_button);
        EXPECT_FALSE(sim.press(x, y, w, h)) << "not yet, or never";
        if (!c.delay) continue;
        EXPECT_GT(sim.placeholders(w, h).back().close_in, 0.f);
        // Moves to 0.1 s past the delay, at 1.1 s or 2.1 s. That is well before the 3 s countdown
        // ends, so only the press can have closed the card.
        sim.tick(0.2);
        ASSERT_TRUE(sim.placeholders(w, h).back().close_button);
        // A full width to the left of the middle and a full height below it, which lies outside
        // the button on both axes.
        EXPECT_FALSE(sim.press(x - button.w, y + button.h, w, h)) << "beside it";
        EXPECT_TRUE(sim.press(x, y, w, h));
        EXPECT_FALSE(sim.full_screen_shown());
        sim.tick(0.1);
        if (std::string(c.kind) == "network B video") {
            // This differs from close_video on the console, which gives Skipped for the same kind
            // of video.
            EXPECT_EQ(results, std::vector{ShowResult::Finished}) << "as if watched to its end";
        }
    }
}

TEST(AdSimulation, ConfigComesFromTheSettingsFileAndBadValuesKeepDefaults) {
    ASSERT_TRUE(engine::settings::load(SIRENHOUND_ASSETS_DIR "/settings.json"));
    EXPECT_EQ(services::ads::settings::network_a_app_id(), "test-app-id-000");
    SimConfig fromFile = SimConfig::from_settings();
    EXPECT_EQ(fromFile.b_placements, (std::vector<std::string>{"video", "rewardedVideo"}));
    EXPECT_TRUE(fromFile.background_events.contains("rewarded"));

    // Clears the lines written so far, so the message looked for below must come from reading the
    // bad values set here.
    engine::log::clear();
    services::ads::settings::simulated_network_a.outcome.set("exploded");
    services::ads::settings::simulated_network_b.outcome.set("closed_no_reward");
    services::ads::settings::simulated_network_b.fill.set(0.25);
    // A negative latency is turned down and the value stays at 1 s. One bad setting doesn't spoil
    // the rest: network B's outcome and fill from the same read are taken as given.
    services::ads::settings::simulated_network_a.latency.set(-3);
    const SimConfig c = SimConfig::from_settings();
    EXPECT_EQ(c.a.outcome, Outcome::Finished);
    EXPECT_EQ(c.b.outcome, Outcome::ClosedNoReward);
    EXPECT_EQ(c.b.fill, 0.25);
    EXPECT_EQ(c.a.latency_seconds, 1.0);
    EXPECT_TRUE(engine::log::contains("Setting ads.simulation.network_a.outcome has an unknown outcome 'exploded'"));
    // The settings are shared by the whole process, so the file is loaded again to keep the
    // changed values out of later tests.
    engine::settings::load(SIRENHOUND_ASSETS_DIR "/settings.json");
}

}  // namespace services::ads
