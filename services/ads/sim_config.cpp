/*
 * Turns the ad settings into the plain SimConfig that the simulation runs on, and maps outcomes
 * and providers to and from their text names. declared() takes the fallbacks alone, while
 * from_settings() takes the present values and repairs those out of range. The result is a
 * snapshot: a later change to a setting does not reach a config already made.
 */
#include "services/ads/sim_config.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/platform/log.h"

namespace services::ads {

namespace {
// Serves both directions of the mapping, so each enumerator needs a row here. One without a row
// could not be parsed, and outcome_name would report it as "finished".
constexpr std::array<std::pair<Outcome, std::string_view>, 4> kOutcomes{{
    {Outcome::Finished, "finished"},
    {Outcome::Skipped, "skipped"},
    {Outcome::Failed, "failed"},
    {Outcome::ClosedNoReward, "closed_no_reward"},
}};

// Zero is accepted. A latency of -2 is logged and becomes its fallback of 1.0; NaN fails the
// comparison too and takes the same path.
double non_negative(const settings::Setting<double>& setting) {
    const double v = setting();
    if (v >= 0) return v;
    engine::log::warning("Setting " + setting.path() + " must not be negative; using " + std::to_string(setting.fallback()));
    return setting.fallback();
}

Outcome outcome_of(const settings::Setting<std::string>& setting) {
    if (auto parsed = parse_outcome(setting())) return *parsed;
    engine::log::warning("Setting " + setting.path() + " has an unknown outcome '" + setting() + "'");
    return *parse_outcome(setting.fallback());
}
}  // namespace

std::optional<Outcome> parse_outcome(std::string_view name) {
    for (const auto& [outcome, text] : kOutcomes)
        if (text == name) return outcome;
    return std::nullopt;
}

std::string_view outcome_name(Outcome outcome) {
    for (const auto& [o, text] : kOutcomes)
        if (o == outcome) return text;
    return "finished";
}

// Reads no present values, so a config built by hand is the same whatever the settings hold.
ProviderSim ProviderSim::declared(const settings::SimulatedNetwork& network) {
    return {.latency_seconds = network.latency.fallback(),
            .fill = network.fill.fallback(),
            .outcome = *parse_outcome(network.outcome.fallback()),
            .video_seconds = network.video_seconds.fallback()};
}

ProviderSim ProviderSim::from_settings(const settings::SimulatedNetwork& network) {
    return {.latency_seconds = non_negative(network.latency),
            .fill = std::clamp(network.fill(), 0.0, 1.0),
            .outcome = outcome_of(network.outcome),
            .video_seconds = non_negative(network.video_seconds)};
}

// The match is exact and case-sensitive: "network_a", as used in the settings paths, is not
// accepted.
std::optional<Provider> parse_provider(std::string_view name) {
    if (name == "a") return Provider::A;
    if (name == "b") return Provider::B;
    return std::nullopt;
}

SimConfig SimConfig::from_settings() {
    SimConfig c;
    c.a = ProviderSim::from_settings(settings::simulated_network_a);
    c.b = ProviderSim::from_settings(settings::simulated_network_b);
    c.interstitial_seconds = non_negative(settings::interstitial_seconds);
    c.reward_after_close = settings::reward_after_close();
    c.reward = {settings::reward_type(), settings::reward_amount()};
    c.b_supported = settings::network_b_supported();
    c.b_placements = settings::network_b_placements();
    // Collected in a set, so a name listed twice counts once.
    for (auto& name : settings::background_events()) c.background_events.insert(std::move(name));
    // The cast wraps a negative seed instead of rejecting it: -1 becomes 4294967295.
    c.seed = static_cast<std::uint32_t>(settings::ad_seed());
    return c;
}

}  // namespace services::ads
