#pragma once
// The ad coordinator: one for the whole run, kept across scene loads, reached from every scene
// through Instance(). It creates and loads the network objects once, shows and hides each
// format, falls back from one network to the other, and pays the "Cash" reward counter.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "services/ads/network_a.h"
#include "services/ads/network_b.h"

namespace game {

enum class BannerPos { Top = 0, Bottom = 1 };
constexpr BannerPos enum_last(BannerPos) { return BannerPos::Bottom; }

class AdsManager : public engine::Behaviour {
    ENGINE_CLASS(AdsManager)
public:
    using VideoSender = std::shared_ptr<services::ads::RewardedVideoAd>;

    float updateFrequency = 1.0f;

private:
    float adTimer = 0;

public:
    BannerPos BannerPosition = BannerPos::Bottom;
    std::string AdmobAppID;
    std::string AdmobBannerID;
    std::string RectBannerID;
    std::string AdmobIntersID;
    std::string myAdmobRewardedID;
    std::string OrbitGameID;
    std::string placementId = "video";

private:
    std::shared_ptr<services::ads::BannerView> bannerView1;
    std::shared_ptr<services::ads::BannerView> bannerView2;
    std::shared_ptr<services::ads::BannerView> rectBannerView;
    std::shared_ptr<services::ads::InterstitialAd> interstitial;
    VideoSender rewardBasedVideo;

public:
    bool RewardIsAwailable = false;

    // The shared coordinator, created on first use.
    static AdsManager& Instance();

    // The level's side of the rewarded continue: truck back to the last checkpoint, panels,
    // time scale, countdown. The level controller sets it; unset, only the banners change.
    static inline std::function<void()> on_rewarded_continue;

    void InitializeAds();
    void ShowBannerTop();
    void showBannerTopright();
    void ShowBannerRectangle();
    void HideAdmobBannerTop();
    void HideAdmobBannerRectangle();
    void HideAllAds();
    void DestroyAdmobBannerTop();
    void DestroyAdmobRectangle();
    void ShowInterstitial();
    void DestroyInterstitial();
    void ShowRewardBasedVideo();
    void ShowOrbitRewardedVideo();
    void ShowOrbitAds();

    // Network A's rewarded-video events, always on the main thread.
    void HandleRewardBasedVideoLoaded(const VideoSender& sender, const services::ads::AdEventArgs& args);
    void HandleRewardBasedVideoFailedToLoad(const VideoSender& sender, const services::ads::AdFailedToLoadArgs& args);
    void HandleRewardBasedVideoOpened(const VideoSender& sender, const services::ads::AdEventArgs& args);
    void HandleRewardBasedVideoStarted(const VideoSender& sender, const services::ads::AdEventArgs& args);
    void HandleRewardBasedVideoClosed(const VideoSender& sender, const services::ads::AdEventArgs& args);
    void HandleRewardBasedVideoRewarded(const VideoSender& sender, const services::ads::Reward& args);
    void HandleRewardBasedVideoLeftApplication(const VideoSender& sender, const services::ads::AdEventArgs& args);

    // The per-frame check.
    void frame() override;

    // Back to a fresh application start: no coordinator, networks not set up, no level's continue
    // (the run state's reset).
    static void reset_run();

private:
    static inline engine::Weak<AdsManager> instance;
    static inline bool isInitialized = false;
    static inline bool callbackCalled = false;

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void InitializeOrbitAds();
    void HandleShowResult(services::ads::ShowResult result);
    void GiveRewardsMine();
    static void Callback();
    void SubscribeRewardedEvents();
    void RewardedContinue(bool announce_reward);
};

}  // namespace game
