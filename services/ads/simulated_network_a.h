#pragma once
// Network A in test mode: loads fill after a latency, shown ads use the shared full-screen slot.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "services/ads/network_a.h"
#include "services/ads/placeholder.h"
#include "services/ads/sim_context.h"

namespace services::ads {

class SimulatedNetworkA : public NetworkA {
public:
    explicit SimulatedNetworkA(std::shared_ptr<SimContext> context);
    ~SimulatedNetworkA() override;

    void initialize(const std::string& app_id) override;
    std::shared_ptr<BannerView> create_banner(const std::string& unit_id, BannerSize size,
                                              AdPosition position) override;
    std::shared_ptr<InterstitialAd> create_interstitial(const std::string& unit_id) override;
    std::shared_ptr<RewardedVideoAd> rewarded_video() override;

    void tick(double unscaled_dt);
    // Banner strips that are loaded, shown and not destroyed, in creation order.
    void banner_placeholders(float screen_w, float screen_h, std::vector<Placeholder>& out) const;
    nlohmann::json state() const;

    struct SimBanner;
    struct SimInterstitial;
    struct SimRewardedVideo;

private:
    std::shared_ptr<SimContext> ctx_;
    bool initialized_ = false;
    std::string app_id_;
    std::vector<std::shared_ptr<SimBanner>> banners_;
    std::vector<std::shared_ptr<SimInterstitial>> interstitials_;
    std::shared_ptr<SimRewardedVideo> rewarded_;
};

}  // namespace services::ads
