// Creating the coordinator, setting the networks up once, and the checks of network B's setup.
#include "tests/game/ads/ads_fixture.h"

namespace game::test {

using engine::log::Level;
using services::ads::PlaceholderKind;

// Checks how the ads coordinator comes into being and brings up its two networks. The tests run
// the set-up with start, let requests finish with let_ads_load, and then read the outcome from the
// state() data, the visible banners and the log lines. The cases go from one lasting instance,
// through set-up that takes effect only once, to calls made with no set-up at all. The
// parameterized suite at the end takes network B through each condition that stops its
// initialization.
TEST_F(AdsFixture, InstanceIsOneObjectKeptAcrossLoads) {
    AdsManager& first = AdsManager::Instance();
    EXPECT_EQ(&first, &AdsManager::Instance());
    EXPECT_EQ(first.game_object().name, "AdsManager");
    EXPECT_EQ(&first.game_object().scene(), &engine.scenes().persistent());

    engine.scenes().load(1);
    step(2);
    EXPECT_EQ(&first, &AdsManager::Instance());
    EXPECT_EQ(engine.scenes().find("AdsManager"), &first.game_object());
}

TEST_F(AdsFixture, InitializerCopiesIdentifiersSetsUpBothNetworksAndHidesBanners) {
    start();
    let_ads_load();
    const auto a = state()["network_a"];
    EXPECT_TRUE(a["initialized"]);
    EXPECT_EQ(a["app_id"], "test-app-000");
    // Must be an ASSERT, because the lines below index entries 0 to 2.
    ASSERT_EQ(a["banners"].size(), 3u);
    // Created top-left, rectangle, top-right; the second banner id goes to the rectangle.
    EXPECT_EQ(a["banners"][0]["unit_id"], "test-banner-000");
    EXPECT_EQ(a["banners"][0]["position"], "top_left");
    EXPECT_EQ(a["banners"][1]["unit_id"], "test-rect-000");
    EXPECT_EQ(a["banners"][1]["size"], "medium_rectangle");
    EXPECT_EQ(a["banners"][2]["unit_id"], "test-banner-000");
    EXPECT_EQ(a["banners"][2]["position"], "top_right");
    for (const auto& b : a["banners"]) EXPECT_EQ(b["load"], "loaded");
    EXPECT_EQ(a["rewarded_video"]["unit_id"], "test-rewarded-000");
    EXPECT_EQ(a["rewarded_video"]["load"], "loaded");
    EXPECT_EQ(a["interstitials"][0]["unit_id"], "test-inters-000");

    const auto b = state()["network_b"];
    EXPECT_TRUE(b["initialized"]);
    EXPECT_EQ(b["game_id"], "test-game-000");
    EXPECT_FALSE(b["test_mode"]);

    // Loading and showing are separate: all three banners have filled above, yet none is on
    // screen.
    EXPECT_TRUE(visible_banners().empty()) << "the initializer hides every banner";
    EXPECT_TRUE(has_line(Level::Debug, "Initializing ads"));
    EXPECT_TRUE(has_line(Level::Debug, "Initialize Orbit Ads using Game ID test-game-000 with Test Mode disabled."));
}

TEST_F(AdsFixture, SecondInitializeAdsDoesNothing) {
    AdsManager& ads = start();
    let_ads_load();
    // The new id would matter only if set-up ran again. The counts below, still three banners and
    // one interstitial, show that nothing more was requested.
    ads.AdmobBannerID = "another-unit";
    ads.InitializeAds();
    // A second initializer, as when the first scene is entered again, still hides the banners.
    ads.ShowBannerTop();
    start();
    let_ads_load();

    // One line for three attempts: the first start, the direct InitializeAds and the second start.
    EXPECT_EQ(count_lines("Initializing ads"), 1);
    EXPECT_EQ(state()["network_a"]["banners"].size(), 3u);
    EXPECT_EQ(state()["network_a"]["interstitials"].size(), 1u);
    EXPECT_TRUE(visible_banners().empty());
}

TEST_F(AdsFixture, OperationsBeforeInitializeAdsDoNothing) {
    // Instance() alone creates the coordinator. Leaving start() out is the point of the test, as
    // it would run the set-up.
    AdsManager& ads = AdsManager::Instance();
    let_ads_load();
    for (auto op : {&AdsManager::ShowBannerTop, &AdsManager::showBannerTopright, &AdsManager::ShowBannerRectangle,
                    &AdsManager::HideAdmobBannerTop, &AdsManager::HideAdmobBannerRectangle, &AdsManager::HideAllAds,
                    &AdsManager::DestroyAdmobBannerTop, &AdsManager::DestroyAdmobRectangle,
                    &AdsManager::ShowInterstitial, &AdsManager::DestroyInterstitial,
                    &AdsManager::ShowRewardBasedVideo, &AdsManager::ShowOrbitRewardedVideo,
                    &AdsManager::ShowOrbitAds})
        (ads.*op)();
    // Gives any request wrongly made by the calls above time to appear in the state.
    let_ads_load();

    const auto s = state();
    EXPECT_TRUE(s["network_a"]["banners"].empty());
    EXPECT_TRUE(s["network_a"]["interstitials"].empty());
    EXPECT_EQ(s["network_a"]["rewarded_video"]["load"], "idle");
    EXPECT_FALSE(s["network_b"]["initialized"]);
    EXPECT_TRUE(s["screen"].is_null());
    EXPECT_FALSE(ads.RewardIsAwailable);
}

// One way for network B's set-up to stop: the conditions met before start, then the level and text
// of the log line expected.
struct OrbitSetupCase {
    const char* name;
    std::string game_id;
    bool supported;
    bool initialised_before;
    Level level;
    std::string line;
    // GoogleTest finds this through argument-dependent lookup and prints the case's name in place
    // of the struct's raw bytes.
    friend void PrintTo(const OrbitSetupCase& c, std::ostream* os) { *os << c.name; }
};

class OrbitSetup : public AdsFixture, public ::testing::WithParamInterface<OrbitSetupCase> {};

TEST_P(OrbitSetup, StopsAtTheFirstFailingCheckWithItsLine) {
    const auto& c = GetParam();
    auto cfg = config();
    cfg.b_supported = c.supported;
    // The order matters: the configuration, then the optional earlier initialization, then start,
    // so the coordinator meets the network already in the case's condition.
    services::ads::use_simulation(cfg);
    if (c.initialised_before) services::ads::network_b().initialize("set-up-elsewhere", true);

    start(c.game_id);

    EXPECT_TRUE(has_line(c.level, c.line));
    EXPECT_FALSE(has_line(Level::Debug, "Initialize Orbit Ads using Game ID " + c.game_id + " with Test Mode disabled."));
    // For AlreadyUp the id stays "set-up-elsewhere" and does not become "test-game-000", so the
    // running network was left alone. In the other two cases it received no id.
    EXPECT_EQ(state()["network_b"]["game_id"], c.initialised_before ? "set-up-elsewhere" : "");
}

// The lambda makes each row's name the suffix of its test name, so names must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Checks, OrbitSetup,
    ::testing::Values(
        OrbitSetupCase{"NoGameId", "", true, false, Level::Error, "Failed to initialize Orbit Ads. Game ID is null or empty."},
        OrbitSetupCase{"NotSupported", "test-game-000", false, false, Level::Warning,
                       "Unable to initialize Orbit Ads. Platform not supported."},
        OrbitSetupCase{"AlreadyUp", "test-game-000", true, true, Level::Debug, "Orbit Ads is already initialized."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace game::test
