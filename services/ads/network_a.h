/*
 * Declares the abstract interface the game uses for one ad network, from initialising it to
 * creating and showing its ads. Banners and interstitials have no events, so a caller polls
 * is_loaded() on an interstitial before showing it, while the rewarded video reports each step
 * through event lists. Each object comes as a shared pointer.
 */
#pragma once
// Network A: banners, interstitials and one shared rewarded video that reports by events.
#include <memory>
#include <string>

#include "services/ads/ad_event.h"

namespace services::ads {

enum class BannerSize { Banner, MediumRectangle };
enum class AdPosition { TopLeft, TopRight, BottomRight };

// A plain request: no targeting, no keywords.
struct AdRequest {};

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual bool is_loaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;
};

struct AdEventArgs {};
struct AdFailedToLoadArgs {
    std::string message;
};
struct Reward {
    std::string type;
    double amount = 0;
};

// The single rewarded-video object of the network. Its events may come on any thread.
class RewardedVideoAd : public std::enable_shared_from_this<RewardedVideoAd> {
public:
    virtual ~RewardedVideoAd() = default;
    virtual void load(const AdRequest& request, const std::string& unit_id) = 0;
    virtual bool is_loaded() const = 0;
    virtual void show() = 0;

    // AdEvent has no way to unsubscribe, so whatever a handler captures must stay usable for as
    // long as this object can raise events.
    AdEvent<RewardedVideoAd, AdEventArgs> loaded;
    AdEvent<RewardedVideoAd, AdFailedToLoadArgs> failed_to_load;
    AdEvent<RewardedVideoAd, AdEventArgs> opening;
    AdEvent<RewardedVideoAd, AdEventArgs> started;
    // The simulation raises this only for a video that ended as Finished, and it may come after
    // closed, so a handler of closed cannot yet conclude that no reward is due.
    AdEvent<RewardedVideoAd, Reward> rewarded;
    AdEvent<RewardedVideoAd, AdEventArgs> closed;
    AdEvent<RewardedVideoAd, AdEventArgs> left_application;
};

class NetworkA {
public:
    virtual ~NetworkA() = default;
    virtual void initialize(const std::string& app_id) = 0;
    // Keep the returned pointer: the simulated network drops a banner or interstitial that nobody
    // else holds.
    virtual std::shared_ptr<BannerView> create_banner(const std::string& unit_id, BannerSize size,
                                                      AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> create_interstitial(const std::string& unit_id) = 0;
    virtual std::shared_ptr<RewardedVideoAd> rewarded_video() = 0;
};

}  // namespace services::ads
