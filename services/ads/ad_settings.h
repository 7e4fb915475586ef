/*
 * Declares every tunable value of the simulated ad networks as a typed constant holding a path, a
 * fallback and a description. Calling a setting gives its present value, while fallback() gives
 * the declared default; SimConfig uses both routes. SimulatedNetwork repeats the same four
 * settings under a prefix, so the two networks are configured alike. Nothing is range-checked
 * here: sim_config.cpp clamps or replaces unusable values when it reads them.
 */
#pragma once
// The ad networks' settings (settings.json): their identifiers, and how the simulated networks
// behave. Identifiers default to "": they are written in the file only, never in code.
#include <string>

#include "engine/platform/settings.h"

namespace services::ads::settings {

using engine::settings::Setting;
using engine::settings::TextList;

// The ad networks' identifiers. The scene generator writes them into the loading scene.
inline const Setting<std::string> network_a_app_id{"ads.network_a.app_id", "", "network A's application id"};
inline const Setting<std::string> network_a_banner_id{"ads.network_a.banner_id", "", "network A's banner unit"};
inline const Setting<std::string> network_a_rect_banner_id{"ads.network_a.rect_banner_id", "",
                                                           "network A's rectangle banner unit"};
inline const Setting<std::string> network_a_interstitial_id{"ads.network_a.interstitial_id", "",
                                                            "network A's interstitial unit"};
inline const Setting<std::string> network_a_rewarded_id{"ads.network_a.rewarded_id", "",
                                                        "network A's rewarded video unit"};
inline const Setting<std::string> network_b_game_id{"ads.network_b.game_id", "", "network B's game id"};

// How one simulated ad network behaves, under ads.simulation.<name>.
struct SimulatedNetwork {
    // The name becomes part of each path: "network_a" makes base() return
    // "ads.simulation.network_a.", so the first setting is "ads.simulation.network_a.latency".
    // Changing a name cuts off values already written under the old path.
    explicit SimulatedNetwork(const std::string& name)
        : latency{base(name) + "latency", 1.0, "seconds of real time from a load to its ad"},
          fill{base(name) + "fill", 1.0, "chance that a load fills, 0 to 1"},
          outcome{base(name) + "outcome", "finished",
                  "how a shown ad ends: finished, skipped, failed or closed_no_reward"},
          video_seconds{base(name) + "video_seconds", 5.0, "countdown of a shown video, in seconds"} {}

    Setting<double> latency;
    // At 1.0 a load fills without a roll of the dice and at 0 it never fills; only values between
    // them use the seeded generator.
    Setting<double> fill;
    // The fallback has to be a name parse_outcome knows, because ProviderSim::declared and
    // outcome_of dereference its parse result directly.
    Setting<std::string> outcome;
    Setting<double> video_seconds;

private:
    // Static because the member initializers call it before any member exists. The trailing dot
    // lets them append the bare setting name.
    static std::string base(const std::string& name) { return "ads.simulation." + name + "."; }
};

inline const SimulatedNetwork simulated_network_a{"network_a"};
inline const SimulatedNetwork simulated_network_b{"network_b"};
inline const Setting<bool> network_b_supported{"ads.simulation.network_b.supported", true,
                                               "whether network B runs on this device"};
inline const Setting<TextList> network_b_placements{"ads.simulation.network_b.placements", {},
                                                    "the placements network B loads at start"};
inline const Setting<double> interstitial_seconds{"ads.simulation.interstitial_seconds", 3.0,
                                                  "countdown of a shown interstitial, in seconds"};
inline const Setting<bool> reward_after_close{"ads.simulation.reward_after_close", false,
                                              "network A's rewarded event comes after its closed event"};
inline const Setting<std::string> reward_type{"ads.simulation.reward.type", "test-coins",
                                              "the kind of reward a rewarded video gives"};
inline const Setting<double> reward_amount{"ads.simulation.reward.amount", 1.0,
                                           "how much a rewarded video gives"};
// Names are compared exactly with the event names passed to SimContext::raise, so a misspelt one
// has no effect.
inline const Setting<TextList> background_events{"ads.simulation.background_events", {},
                                                 "events the networks raise from a provider thread"};
// The same seed with the same order of rolls gives the same fills, which keeps a run repeatable.
inline const Setting<int> ad_seed{"ads.simulation.seed", 1, "seed of the fill dice"};

}  // namespace services::ads::settings
