#pragma once
// Network B in test mode: each configured placement fills after a latency once the network is
// initialised, and fills again after each show.
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "services/ads/network_b.h"
#include "services/ads/sim_context.h"

namespace services::ads {

class SimulatedNetworkB : public NetworkB {
public:
    explicit SimulatedNetworkB(std::shared_ptr<SimContext> context);

    bool is_supported() const override;
    bool is_initialized() const override { return initialized_; }
    void initialize(const std::string& game_id, bool test_mode) override;
    std::shared_ptr<PlacementContent> content(const std::string& placement_id) override;
    void show(const std::shared_ptr<PlacementContent>& content, ShowResultHandler on_result = {}) override;

    void tick(double unscaled_dt);
    nlohmann::json state() const;

private:
    struct Placement {
        LoadSlot slot;
        std::uint64_t serial = 0;
    };
    void report(const ShowResultHandler& on_result, ShowResult result) const;

    std::shared_ptr<SimContext> ctx_;
    bool initialized_ = false;
    bool test_mode_ = false;
    std::string game_id_;
    std::map<std::string, Placement, std::less<>> placements_;
    std::uint64_t next_serial_ = 1;
};

}  // namespace services::ads
