// Banners, the interstitial, and the fallbacks between the two networks' videos.
#include "tests/game/ads/ads_fixture.h"

namespace game::test {

using services::ads::PlaceholderKind;
using services::ads::Provider;

// Checks what reaches the screen when the game asks for an ad, with the fill rate of each
// simulated network setting which ads exist. Banners are shown, hidden and destroyed independently
// of loading. The full-screen tests set the fill, run the set-up, ask for an ad and compare the
// kind on screen, which covers the fallback from A to B for rewarded videos and from B's video to
// A's interstitial for plain ones.
TEST_F(AdsFixture, BannerOperationsShowAndHideTheirStrips) {
    AdsManager& ads = start();
    let_ads_load();
    ads.ShowBannerTop();
    ads.showBannerTopright();
    ads.ShowBannerRectangle();
    // The list follows creation order, top-left, rectangle, top-right, and not the order of the
    // three calls above.
    EXPECT_EQ(visible_banners(), (std::vector{PlaceholderKind::Banner, PlaceholderKind::Rectangle, PlaceholderKind::Banner}));

    ads.HideAdmobBannerTop();
    EXPECT_EQ(visible_banners(), std::vector{PlaceholderKind::Rectangle}) << "both small banners are hidden";

    ads.showBannerTopright();
    ads.HideAllAds();
    EXPECT_TRUE(visible_banners().empty());

    ads.DestroyAdmobBannerTop();
    ads.DestroyAdmobRectangle();
    // The two destroyed strips do not come back when shown; only the top-right one, hidden but not
    // destroyed, does.
    ads.ShowBannerTop();
    ads.ShowBannerRectangle();
    ads.showBannerTopright();
    EXPECT_EQ(visible_banners(), std::vector{PlaceholderKind::Banner}) << "only the top-right strip is left";
}

TEST_F(AdsFixture, ShowInterstitialWithNothingLoadedShowsNothingAndRequestsAgain) {
    // Set before start(), because the set-up itself already requests the ads.
    sim().set_fill(Provider::A, 0);
    AdsManager& ads = start();
    let_ads_load();
    ASSERT_EQ(state()["network_a"]["interstitials"][0]["load"], "no_fill");

    sim().set_fill(Provider::A, 1);
    // A better fill rate does not revive a request that has already ended unfilled, so this call
    // shows nothing and only leads to a new request.
    ads.ShowInterstitial();
    EXPECT_EQ(screen_kind(), "none");
    let_ads_load();
    // The unfilled one was dropped; the new request has filled.
    ASSERT_EQ(state()["network_a"]["interstitials"].size(), 1u);
    EXPECT_EQ(state()["network_a"]["interstitials"][0]["load"], "loaded");

    ads.ShowInterstitial();
    EXPECT_EQ(screen_kind(), "interstitial");
    step();
    ASSERT_EQ(state()["network_a"]["interstitials"].size(), 1u);
    EXPECT_EQ(state()["network_a"]["interstitials"][0]["load"], "loading") << "a fresh one is requested after showing";
}

TEST_F(AdsFixture, RewardedVideoFallsBackFromAToBToNothing) {
    struct Case {
        double fill_a, fill_b;
        std::string shown;
        bool not_ready_line;
    };
    for (const Case& c : {Case{1, 1, "rewarded_video", false}, Case{0, 1, "video", true}, Case{0, 0, "none", true}}) {
        SCOPED_TRACE(c.shown);
        // Set-up works once per coordinator, so each pass needs a new one along with a new
        // simulation.
        AdsManager::reset_run();
        // Without this the third pass could find the "not ready" line logged by the second.
        engine::log::clear();
        services::ads::use_simulation(config());
        sim().set_fill(Provider::A, c.fill_a);
        sim().set_fill(Provider::B, c.fill_b);
        AdsManager& ads = start();
        let_ads_load();

        ads.ShowRewardBasedVideo();
        EXPECT_EQ(screen_kind(), c.shown);
        if (c.shown == "video") {
            EXPECT_EQ(screen()["label"], "Network B test video (rewardedVideo)");
        }
        EXPECT_EQ(has_line(engine::log::Level::Debug, "Reward based video ad is not ready yet"), c.not_ready_line);
        EXPECT_EQ(state()["network_a"]["rewarded_video"]["load"], "loading") << "network A is asked again each time";
        EXPECT_FALSE(ads.RewardIsAwailable);
        sim().skip_video();
        step();
    }
}

TEST_F(AdsFixture, PlainVideoFallsBackToTheInterstitial) {
    struct Case {
        double fill_a, fill_b;
        std::string shown;
    };
    // With A filled and B empty, the plain video gives way to the interstitial; with both empty
    // nothing opens.
    for (const Case& c : {Case{1, 1, "video"}, Case{1, 0, "interstitial"}, Case{0, 0, "none"}}) {
        SCOPED_TRACE(c.shown);
        AdsManager::reset_run();
        services::ads::use_simulation(config());
        sim().set_fill(Provider::A, c.fill_a);
        sim().set_fill(Provider::B, c.fill_b);
        AdsManager& ads = start();
        let_ads_load();

        ads.ShowOrbitAds();
        EXPECT_EQ(screen_kind(), c.shown);
        if (c.shown == "video") {
            EXPECT_EQ(screen()["label"], "Network B test video (video)");
        }
        sim().close_video();
        step();
    }
}

TEST_F(AdsFixture, RewardIsAvailableFollowsNetworkAAtTheCheck) {
    AdsManager& ads = start();
    EXPECT_FALSE(ads.RewardIsAwailable);
    let_ads_load();
    // The flag changes at the coordinator's check and not at the load itself; 1.1 seconds are
    // enough to reach one.
    run(1.1);
    EXPECT_TRUE(ads.RewardIsAwailable);
}

}  // namespace game::test
