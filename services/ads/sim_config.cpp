#include "services/ads/sim_config.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/platform/log.h"
#include "engine/platform/settings.h"

namespace services::ads {

namespace {
constexpr std::array<std::pair<Outcome, std::string_view>, 4> kOutcomes{{
    {Outcome::Finished, "finished"},
    {Outcome::Skipped, "skipped"},
    {Outcome::Failed, "failed"},
    {Outcome::ClosedNoReward, "closed_no_reward"},
}};

constexpr const char* kRoot = "ads.simulation";

std::string key(std::string_view suffix) { return std::string(kRoot) + "." + std::string(suffix); }

double non_negative(std::string_view path, double fallback) {
    const double v = engine::settings::get_number(key(path), fallback);
    if (v >= 0) return v;
    engine::log::warning("Setting " + key(path) + " must not be negative; using " + std::to_string(fallback));
    return fallback;
}

std::vector<std::string> strings_at(std::string_view path) {
    std::vector<std::string> out;
    const nlohmann::json* list = engine::settings::find(key(path));
    if (!list) return out;
    if (!list->is_array()) {
        engine::log::warning("Setting " + key(path) + " must be a list of names");
        return out;
    }
    for (const auto& item : *list)
        if (item.is_string()) out.push_back(item.get<std::string>());
    return out;
}

ProviderSim provider_from_settings(std::string_view name) {
    ProviderSim p;
    const std::string base(name);
    p.latency_seconds = non_negative(base + ".latency", p.latency_seconds);
    p.fill = std::clamp(engine::settings::get_number(key(base + ".fill"), p.fill), 0.0, 1.0);
    p.video_seconds = non_negative(base + ".video_seconds", p.video_seconds);
    const std::string outcome = engine::settings::get_string(key(base + ".outcome"));
    if (!outcome.empty()) {
        if (auto parsed = parse_outcome(outcome)) p.outcome = *parsed;
        else engine::log::warning("Setting " + key(base + ".outcome") + " has an unknown outcome '" + outcome + "'");
    }
    return p;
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

std::optional<Provider> parse_provider(std::string_view name) {
    if (name == "a") return Provider::A;
    if (name == "b") return Provider::B;
    return std::nullopt;
}

SimConfig SimConfig::from_settings() {
    SimConfig c;
    c.a = provider_from_settings("network_a");
    c.b = provider_from_settings("network_b");
    c.interstitial_seconds = non_negative("interstitial_seconds", c.interstitial_seconds);
    c.reward_after_close = engine::settings::get_bool(key("reward_after_close"), c.reward_after_close);
    c.reward.type = engine::settings::get_string(key("reward.type"), c.reward.type);
    c.reward.amount = engine::settings::get_number(key("reward.amount"), c.reward.amount);
    c.b_supported = engine::settings::get_bool(key("network_b.supported"), c.b_supported);
    c.b_placements = strings_at("network_b.placements");
    for (auto& name : strings_at("background_events")) c.background_events.insert(std::move(name));
    c.seed = static_cast<std::uint32_t>(engine::settings::get_number(key("seed"), c.seed));
    return c;
}

}  // namespace services::ads
