/*
 * Runs two ad networks behind one kept object. Network A supplies the banners, interstitials and
 * rewarded video; network B steps in when A's rewarded video is not loaded, and goes first in
 * ShowOrbitAds(). InitializeAds() must come first: until then the show calls find null objects or
 * a clear flag and do nothing. Network A's events and network B's rewarded result pass through the
 * main-thread queue to handlers that hold the manager weakly. A reward from network A runs the
 * level's continue at once, while its cash waits behind a flag for frame() to pay.
 */
#include "game/ads/ads_manager.h"

#include "engine/core/engine.h"
#include "engine/core/world_limits.h"
#include "engine/platform/log.h"
#include "engine/platform/run_state.h"
#include "engine/time/clock.h"
#include "game/state/counters.h"
#include "game/state/pref_keys.h"
#include "services/ads/networks.h"

namespace game {

namespace ads = services::ads;

namespace {
constexpr const char* kObjectName = "AdsManager";
// Network B's rewarded placement is fixed here, while the plain one that ShowOrbitAds() uses is
// the placementId field.
constexpr const char* kRewardedPlacement = "rewardedVideo";
constexpr int kRewardCash = 100;

// A member handler of the coordinator, run on the main thread whatever thread raised the event.
template <class Args>
auto on_main(engine::Weak<AdsManager> self,
             void (AdsManager::*handler)(const AdsManager::VideoSender&, const Args&)) {
    // The lambda keeps only a weak reference, so an event still queued when the manager is
    // destroyed is dropped instead of calling a dead object.
    return ads::on_main_thread<AdsManager::VideoSender, Args>(
        ads::main_thread_queue(), [self, handler](const AdsManager::VideoSender& sender, const Args& args) {
            if (AdsManager* m = self.get()) (m->*handler)(sender, args);
        });
}
}  // namespace

AdsManager& AdsManager::Instance() {
    // The weak reference empties when the object is destroyed or the run is reset, and the next
    // call then makes a new manager.
    if (AdsManager* existing = instance.get()) return *existing;
    engine::Engine& eng = engine::Engine::get();
    ads::install(eng);
    // Made straight in the kept scene: moving it there from the current scene while that scene
    // runs its scripts' setups would shift the list being walked.
    engine::SceneManager& scenes = eng.scenes();
    engine::GameObject& obj = scenes.persistent().create_object(kObjectName);
    AdsManager& manager = obj.add_component<AdsManager>();
    instance = engine::weak(manager);
    scenes.keep_across_loads(obj);
    return manager;
}

// These members are static and would otherwise outlive the manager into the next run. Clearing
// callbackCalled also drops a payout that frame() had not made yet.
void AdsManager::reset_run() {
    instance.reset();
    isInitialized = false;
    callbackCalled = false;
    // The continue belongs to a level of the run that ended: a rewarded video of the next run
    // must not move that run's truck before its own level sets one.
    on_rewarded_continue = {};
}

namespace {
// Nothing reads this object; constructing it at program start registers reset_run() with the run
// state.
[[maybe_unused]] const engine::RunState::Piece run_piece{engine::RunState::kLayersAbove + 1, AdsManager::reset_run};
}

// The flag belongs to the run, not to the object, and is set before the work, so a repeated or
// nested call returns at once. The rewarded video must be fetched before it is requested or
// subscribed to, because both steps do nothing on a null pointer.
void AdsManager::InitializeAds() {
    if (isInitialized) return;
    isInitialized = true;
    engine::log::debug("Initializing ads");
    ads::network_a().initialize(AdmobAppID);
    RequestBanner();
    RequestInterstitial();
    InitializeOrbitAds();
    rewardBasedVideo = ads::network_a().rewarded_video();
    RequestRewardBasedVideo();
    SubscribeRewardedEvents();
}

// Reached only from InitializeAds(), behind its run-once flag. The video gets weak references to
// the manager, so a subscription does not keep it alive.
void AdsManager::SubscribeRewardedEvents() {
    if (!rewardBasedVideo) return;
    auto self = engine::weak(this);
    rewardBasedVideo->loaded.subscribe(on_main(self, &AdsManager::HandleRewardBasedVideoLoaded));
    rewardBasedVideo->failed_to_load.subscribe(on_main(self, &AdsManager::HandleRewardBasedVideoFailedToLoad));
    rewardBasedVideo->opening.subscribe(on_main(self, &AdsManager::HandleRewardBasedVideoOpened));
    rewardBasedVideo->started.subscribe(on_main(self, &AdsManager::HandleRewardBasedVideoStarted));
    rewardBasedVideo->rewarded.subscribe(on_main(self, &AdsManager::HandleRewardBasedVideoRewarded));
    rewardBasedVideo->closed.subscribe(on_main(self, &AdsManager::HandleRewardBasedVideoClosed));
    rewardBasedVideo->left_application.subscribe(on_main(self, &AdsManager::HandleRewardBasedVideoLeftApplication));
}

// Both top strips use AdmobBannerID and differ only in their corner; the rectangle has its own id.
// One request object serves all three loads.
void AdsManager::RequestBanner() {
    // Both values of BannerPosition place the first strip top-left.
    bannerView1 = ads::network_a().create_banner(AdmobBannerID, ads::BannerSize::Banner, ads::AdPosition::TopLeft);
    rectBannerView =
        ads::network_a().create_banner(RectBannerID, ads::BannerSize::MediumRectangle, ads::AdPosition::BottomRight);
    bannerView2 = ads::network_a().create_banner(AdmobBannerID, ads::BannerSize::Banner, ads::AdPosition::TopRight);
    const ads::AdRequest request;
    bannerView1->load(request);
    bannerView2->load(request);
    rectBannerView->load(request);
}

// Makes a new interstitial object for each request and lets go of the previous one, unlike the
// rewarded video, where one object is loaded again and again.
void AdsManager::RequestInterstitial() {
    interstitial = ads::network_a().create_interstitial(AdmobIntersID);
    interstitial->load(ads::AdRequest{});
}

void AdsManager::RequestRewardBasedVideo() {
    if (rewardBasedVideo) rewardBasedVideo->load(ads::AdRequest{}, myAdmobRewardedID);
}

void AdsManager::ShowBannerTop() {
    if (bannerView1) bannerView1->show();
}

void AdsManager::showBannerTopright() {
    if (bannerView2) bannerView2->show();
}

void AdsManager::ShowBannerRectangle() {
    if (rectBannerView) rectBannerView->show();
}

// Covers both strips, left and right, although each is shown by its own call.
void AdsManager::HideAdmobBannerTop() {
    if (bannerView1) bannerView1->hide();
    if (bannerView2) bannerView2->hide();
}

void AdsManager::HideAdmobBannerRectangle() {
    if (rectBannerView) rectBannerView->hide();
}

// Hides banners only; interstitials and videos are not touched.
void AdsManager::HideAllAds() {
    HideAdmobBannerTop();
    HideAdmobBannerRectangle();
}

void AdsManager::DestroyAdmobBannerTop() {
    if (bannerView1) bannerView1->destroy();
}

void AdsManager::DestroyAdmobRectangle() {
    if (rectBannerView) rectBannerView->destroy();
}

// Shows at most one ad, and ends by requesting the next whether or not one was ready. With nothing
// loaded the player sees nothing and the call does not wait.
void AdsManager::ShowInterstitial() {
    if (!interstitial) return;
    if (interstitial->is_loaded()) interstitial->show();
    RequestInterstitial();
}

void AdsManager::DestroyInterstitial() {
    if (interstitial) interstitial->destroy();
}

// A loaded video is shown and the next one requested. Otherwise network A is asked again for a
// later call and network B gets its chance now.
void AdsManager::ShowRewardBasedVideo() {
    if (!rewardBasedVideo) return;
    if (rewardBasedVideo->is_loaded()) {
        rewardBasedVideo->show();
        RequestRewardBasedVideo();
        // Cleared at once, because frame() may not refresh the flag until a whole updateFrequency
        // has passed.
        RewardIsAwailable = false;
        return;
    }
    RequestRewardBasedVideo();
    ShowOrbitRewardedVideo();
    engine::log::debug("Reward based video ad is not ready yet");
}

// With no content for the placement this returns silently: no video, no result and no continue.
void AdsManager::ShowOrbitRewardedVideo() {
    if (!isInitialized) return;
    auto content = ads::network_b().content(kRewardedPlacement);
    if (!content) return;
    auto self = engine::weak(this);
    // The result comes back through the main-thread queue and reaches HandleShowResult() only if
    // the manager still exists.
    ads::network_b().show(content, ads::on_main_thread<ads::ShowResult>(ads::main_thread_queue(),
                                                                        [self](ads::ShowResult result) {
                                                                            if (AdsManager* m = self.get())
                                                                                m->HandleShowResult(result);
                                                                        }));
}

// Network B first, and network A's interstitial only when B has no content. No result callback is
// passed, so this video never leads to a reward.
void AdsManager::ShowOrbitAds() {
    if (!isInitialized) return;
    if (auto content = ads::network_b().content(placementId)) {
        ads::network_b().show(content);
        return;
    }
    ShowInterstitial();
}

// Each failed check only logs and returns, so InitializeAds() carries on with network A's rewarded
// video even when network B cannot be used.
void AdsManager::InitializeOrbitAds() {
    if (OrbitGameID.empty()) {
        engine::log::error("Failed to initialize Orbit Ads. Game ID is null or empty.");
        return;
    }
    ads::NetworkB& b = ads::network_b();
    if (!b.is_supported()) {
        engine::log::warning("Unable to initialize Orbit Ads. Platform not supported.");
        return;
    }
    if (b.is_initialized()) {
        engine::log::debug("Orbit Ads is already initialized.");
        return;
    }
    engine::log::debug("Initialize Orbit Ads using Game ID " + OrbitGameID + " with Test Mode disabled.");
    b.initialize(OrbitGameID, false);
}

void AdsManager::frame() {
    // While time runs, the checks below wait for the timer; at time scale 0 it is skipped and they
    // run every frame, so a reward earned while the game is stopped is still paid.
    if (engine::Time::scale() > 0) {
        adTimer += engine::Time::delta();
        // The timer must exceed the period: at 1.0 and frames of 0.25 the fourth frame reaches
        // exactly 1.0 and waits, and the fifth passes with 1.25. The surplus is dropped by the
        // reset to 0.
        if (adTimer <= updateFrequency) return;
        adTimer = 0;
    }
    RewardIsAwailable = rewardBasedVideo && rewardBasedVideo->is_loaded();
    // A flag, not a count: two rewards before the same check pay 100 once, not 200.
    if (callbackCalled) {
        GiveRewardsMine();
        callbackCalled = false;
    }
}

void AdsManager::GiveRewardsMine() {
    state::add_to_counter(keys::Cash, kRewardCash);
}

// Only raises the flag; the counter changes in frame(), through GiveRewardsMine().
void AdsManager::Callback() { callbackCalled = true; }

// The shared end of both networks' rewarded videos. The parameter affects only the log line; the
// continue and the banner swap happen either way, and an unset continue is skipped.
void AdsManager::RewardedContinue(bool announce_reward) {
    if (on_rewarded_continue) on_rewarded_continue();
    if (announce_reward) engine::log::debug("Video completed - Offer a reward to the player");
    ShowBannerTop();
    HideAdmobBannerRectangle();
}

// Only Finished continues the level. It does not raise the payout flag, so the cash comes from
// network A's rewarded event alone.
void AdsManager::HandleShowResult(ads::ShowResult result) {
    switch (result) {
        case ads::ShowResult::Finished: RewardedContinue(true); break;
        case ads::ShowResult::Skipped: engine::log::warning("Video was skipped - Do NOT reward the player"); break;
        case ads::ShowResult::Failed: engine::log::error("Video failed to show"); break;
    }
}

// Like the other handlers that only log, this changes no state: frame() learns that a video is
// ready by polling is_loaded().
void AdsManager::HandleRewardBasedVideoLoaded(const VideoSender&, const ads::AdEventArgs&) {
    engine::log::debug("HandleRewardBasedVideoLoaded event received");
}

// Does not ask again by itself; the next request comes with the next ShowRewardBasedVideo() call.
void AdsManager::HandleRewardBasedVideoFailedToLoad(const VideoSender&, const ads::AdFailedToLoadArgs& args) {
    engine::log::debug("HandleRewardBasedVideoFailedToLoad event received with message: " + args.message);
}

void AdsManager::HandleRewardBasedVideoOpened(const VideoSender&, const ads::AdEventArgs&) {
    engine::log::debug("HandleRewardBasedVideoOpened event received");
}

void AdsManager::HandleRewardBasedVideoStarted(const VideoSender&, const ads::AdEventArgs&) {
    engine::log::debug("HandleRewardBasedVideoStarted event received");
}

// Closed without the rewarded event leaves the continue offer on screen.
void AdsManager::HandleRewardBasedVideoClosed(const VideoSender&, const ads::AdEventArgs&) {
    engine::log::debug("HandleRewardBasedVideoClosed event received");
}

// The payout waits for the next per-frame check, however many rewards arrive before it.
void AdsManager::HandleRewardBasedVideoRewarded(const VideoSender&, const ads::Reward&) {
    // The continue runs now, so the level can resume without waiting for the timer that holds back
    // the cash.
    RewardedContinue(false);
    Callback();
}

void AdsManager::HandleRewardBasedVideoLeftApplication(const VideoSender&, const ads::AdEventArgs&) {
    engine::log::debug("HandleRewardBasedVideoLeftApplication event received");
}

// The event handlers are public but not registered as operations; they are reached through the
// subscriptions. updateFrequency must be positive, as it is the period frame() waits for.
ENGINE_REFLECT(AdsManager, engine::Behaviour) {
    r.field("updateFrequency", &AdsManager::updateFrequency)
        .range(engine::NumberRange::positive(engine::limits::kSeconds))
        .field("BannerPosition", &AdsManager::BannerPosition)
        .field("AdmobAppID", &AdsManager::AdmobAppID)
        .field("AdmobBannerID", &AdsManager::AdmobBannerID)
        .field("RectBannerID", &AdsManager::RectBannerID)
        .field("AdmobIntersID", &AdsManager::AdmobIntersID)
        .field("myAdmobRewardedID", &AdsManager::myAdmobRewardedID)
        .field("OrbitGameID", &AdsManager::OrbitGameID)
        .field("placementId", &AdsManager::placementId)
        .field("RewardIsAwailable", &AdsManager::RewardIsAwailable)
        .operation("InitializeAds", &AdsManager::InitializeAds)
        .operation("ShowBannerTop", &AdsManager::ShowBannerTop)
        .operation("showBannerTopright", &AdsManager::showBannerTopright)
        .operation("ShowBannerRectangle", &AdsManager::ShowBannerRectangle)
        .operation("HideAdmobBannerTop", &AdsManager::HideAdmobBannerTop)
        .operation("HideAdmobBannerRectangle", &AdsManager::HideAdmobBannerRectangle)
        .operation("HideAllAds", &AdsManager::HideAllAds)
        .operation("DestroyAdmobBannerTop", &AdsManager::DestroyAdmobBannerTop)
        .operation("DestroyAdmobRectangle", &AdsManager::DestroyAdmobRectangle)
        .operation("ShowInterstitial", &AdsManager::ShowInterstitial)
        .operation("DestroyInterstitial", &AdsManager::DestroyInterstitial)
        .operation("ShowRewardBasedVideo", &AdsManager::ShowRewardBasedVideo)
        .operation("ShowOrbitRewardedVideo", &AdsManager::ShowOrbitRewardedVideo)
        .operation("ShowOrbitAds", &AdsManager::ShowOrbitAds);
}

}  // namespace game
