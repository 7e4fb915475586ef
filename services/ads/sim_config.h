#pragma once
// How the simulated networks behave: read from the "ads.simulation" settings, changed at run
// time by the automation console.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "services/ads/network_a.h"

namespace services::ads {

// How a shown full-screen ad ends when nobody intervenes.
enum class Outcome { Finished, Skipped, Failed, ClosedNoReward };
std::optional<Outcome> parse_outcome(std::string_view name);  // "finished", "skipped", ...
std::string_view outcome_name(Outcome outcome);

enum class Provider { A, B };
std::optional<Provider> parse_provider(std::string_view name);  // "a", "b"

struct ProviderSim {
    double latency_seconds = 1;  // unscaled real time from load to loaded
    double fill = 1;             // chance that a load fills, 0 to 1
    Outcome outcome = Outcome::Finished;
    double video_seconds = 5;    // countdown of a shown video
};

struct SimConfig {
    ProviderSim a;
    ProviderSim b;
    double interstitial_seconds = 3;
    bool reward_after_close = false;  // network A's rewarded event comes after its closed event
    Reward reward{"test-coins", 1};
    bool b_supported = true;
    std::vector<std::string> b_placements;
    // Events raised from a provider thread: "loaded", "failed_to_load", "opening", "started",
    // "rewarded", "closed", "left_application", "result".
    std::set<std::string, std::less<>> background_events;
    std::uint32_t seed = 1;

    // Missing or bad values keep the defaults above; bad ones are logged.
    static SimConfig from_settings();
};

}  // namespace services::ads
