#pragma once
// How the simulated networks behave: read from the "ads.simulation" settings, changed at run
// time by the automation console.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "services/ads/ad_settings.h"
#include "services/ads/network_a.h"

namespace services::ads {

// How a shown full-screen ad ends when nobody intervenes.
enum class Outcome { Finished, Skipped, Failed, ClosedNoReward };
std::optional<Outcome> parse_outcome(std::string_view name);  // "finished", "skipped", ...
std::string_view outcome_name(Outcome outcome);

enum class Provider { A, B };
std::optional<Provider> parse_provider(std::string_view name);  // "a", "b"

struct ProviderSim {
    double latency_seconds;  // unscaled real time from load to loaded
    double fill;             // chance that a load fills, 0 to 1
    Outcome outcome;
    double video_seconds;    // countdown of a shown video

    // The network's declared defaults, or its values in the settings.
    static ProviderSim declared(const settings::SimulatedNetwork& network);
    static ProviderSim from_settings(const settings::SimulatedNetwork& network);
};

// Built by hand, a config starts from the declared defaults (services/ads/ad_settings.h).
struct SimConfig {
    ProviderSim a = ProviderSim::declared(settings::simulated_network_a);
    ProviderSim b = ProviderSim::declared(settings::simulated_network_b);
    double interstitial_seconds = settings::interstitial_seconds.fallback();
    // Network A's rewarded event comes after its closed event.
    bool reward_after_close = settings::reward_after_close.fallback();
    Reward reward{settings::reward_type.fallback(), settings::reward_amount.fallback()};
    bool b_supported = settings::network_b_supported.fallback();
    std::vector<std::string> b_placements = settings::network_b_placements.fallback();
    // Events raised from a provider thread: "loaded", "failed_to_load", "opening", "started",
    // "rewarded", "closed", "left_application", "result".
    std::set<std::string, std::less<>> background_events;
    std::uint32_t seed = static_cast<std::uint32_t>(settings::ad_seed.fallback());

    // Bad values keep the declared defaults; they are logged.
    static SimConfig from_settings();
};

}  // namespace services::ads
