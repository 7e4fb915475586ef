// Commands on what the run keeps: preferences, shared state, ad networks, analytics, the log.
#include "app/automation/commands.h"
#include "app/automation/vehicle_state.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/world_limits.h"
#include "engine/platform/log.h"
#include "engine/platform/system.h"
#include "engine/prefs/prefs.h"
#include "engine/time/clock.h"
#include "game/gameplay/fadeinout.h"
#include "game/gameplay/game_controller.h"
#include "game/state/shared_state.h"
#include "services/ads/networks.h"
#include "services/analytics/analytics.h"

namespace app::automation {

namespace {
template <class T>
json path_of(const engine::Weak<T>& handle) {
    return handle ? json(handle->game_object().path()) : json();
}

// The shared fields a test may set, with their names in the game.
struct IntState {
    const char* name;
    int* value;
};
const IntState kInts[] = {{"Current_level", &game::state::Current_level},
                          {"Current_car", &game::state::Current_car},
                          {"Current_dog", &game::state::Current_dog},
                          {"colorno", &game::state::colorno}};

// Slow motion down to a stop, fast forward up to a hundred times.
const engine::NumberRange kTimeScales = engine::NumberRange::from(0, 100);

// What the console can do to the full-screen ad on screen.
struct VideoAction {
    const char* name;
    bool (services::ads::AdSimulation::*run)();
};
const VideoAction kVideoActions[] = {{"finish", &services::ads::AdSimulation::finish_video},
                                     {"skip", &services::ads::AdSimulation::skip_video},
                                     {"close", &services::ads::AdSimulation::close_video},
                                     {"click", &services::ads::AdSimulation::click_video}};

// Checks every value first (`apply` false), then sets them: a bad request changes nothing.
void apply_state(Session& session, const json& set, bool apply) {
    if (!set.is_object()) throw CommandError("\"set\" must be an object");
    for (auto& [key, value] : set.items()) {
        bool known = false;
        for (const IntState& s : kInts)
            if (key == s.name) {
                auto v = optional_int(set, s.name);
                if (apply) *s.value = *v;
                known = true;
            }
        if (key == "isNext" || key == "isgamestart") {
            if (!value.is_boolean()) throw CommandError("\"" + key + "\" must be a boolean");
            if (apply) (key == "isNext" ? game::state::isNext : game::state::isgamestart) = value.get<bool>();
            known = true;
        }
        if (key == "internet_reachable") {  // fixes what the game sees of the network
            if (!value.is_boolean()) throw CommandError("\"internet_reachable\" must be a boolean");
            if (apply) engine::system::set_reachability_override(value.get<bool>());
            known = true;
        }
        if (key == "time_scale") {
            const double scale = *optional_number(set, "time_scale", kTimeScales);
            if (apply) session.engine.part<engine::Clock>().set_scale(static_cast<float>(scale));
            known = true;
        }
        if (!known) throw CommandError("no shared state '" + key + "' to set");
    }
}
}  // namespace

// {"key": "levels"} reads; {"key": "levels", "set": 3} or {"set": "text"} writes.
json cmd_prefs(Session&, const json& req) {
    const std::string key = need_string(req, "key");
    if (auto it = req.find("set"); it != req.end()) {
        bool saved = true;
        if (it->is_string()) saved = engine::prefs::set_string(key, it->get<std::string>());
        else if (auto v = optional_int(req, "set")) saved = engine::prefs::set_int(key, *v);
        // The game keeps the value for the run, but a write the file did not take is not done.
        if (!saved) throw CommandError("\"" + key + "\" is kept for this run but not saved: " + engine::prefs::save_problem());
    }
    return {{"key", key},
            {"exists", engine::prefs::has_key(key)},
            {"int", engine::prefs::get_int(key)},
            {"string", engine::prefs::get_string(key)}};
}

json cmd_state(Session& s, const json& req) {
    if (auto it = req.find("set"); it != req.end()) {
        apply_state(s, *it, false);
        apply_state(s, *it, true);
    }
    namespace st = game::state;
    json out = {{"isNext", st::isNext},
                {"isgamestart", st::isgamestart},
                {"gc", path_of(st::gc)},
                {"LastCheckpoint", path_of(st::LastCheckpoint)},
                {"fadeinout", path_of(st::fade_instance)},
                {"time_scale", s.engine.clock().scale},
                {"listener_volume", engine::AudioListener::volume()},
                {"listener_paused", engine::AudioListener::paused()},
                {"internet_reachable", engine::system::internet_reachable()}};
    for (const IntState& i : kInts) out[i.name] = *i.value;
    out["steering"] = steering_state(s);
    out["vehicles"] = vehicles_state(s);
    if (const engine::Mixer* mixer = s.engine.module<engine::Mixer>())
        out["output"] = {{"music_volume", mixer->channel_volume(engine::Mixer::Channel::Music)},
                         {"effects_volume", mixer->channel_volume(engine::Mixer::Channel::Effects)},
                         {"platform_gain", mixer->platform_gain()}};
    return out;
}

// {"provider": "a", "fill": 0, "outcome": "skipped", "latency": 0} changes the simulated
// networks; {"video": "finish" | "skip" | "close" | "click"} ends the full-screen ad on screen.
json cmd_ads(Session&, const json& req) {
    services::ads::AdSimulation* sim = services::ads::simulation();
    if (!sim) throw CommandError("not available");
    const VideoAction* video = nullptr;
    if (req.contains("video")) {
        const std::string action = need_string(req, "video");
        for (const VideoAction& v : kVideoActions)
            if (action == v.name) video = &v;
        if (!video) throw CommandError("\"video\" is finish, skip, close or click");
    }
    if (req.contains("fill") || req.contains("outcome") || req.contains("latency")) {
        const std::string name = need_string(req, "provider");
        const auto provider = services::ads::parse_provider(name);
        if (!provider) throw CommandError("\"provider\" is a or b");
        // All are read before any is set: a bad request changes nothing.
        const auto fill = optional_number(req, "fill", engine::NumberRange::from(0, 1));
        const auto latency = optional_number(req, "latency", engine::NumberRange::up_to(engine::limits::kSeconds));
        std::optional<services::ads::Outcome> outcome;
        if (req.contains("outcome")) {
            const std::string text = need_string(req, "outcome");
            outcome = services::ads::parse_outcome(text);
            if (!outcome) throw CommandError("unknown outcome '" + text + "'");
        }
        if (fill) sim->set_fill(*provider, *fill);
        if (latency) sim->set_latency(*provider, *latency);
        if (outcome) sim->set_outcome(*provider, *outcome);
    }
    json out = json::object();
    if (video) {
        if (!(sim->*video->run)()) throw CommandError("no video on screen");
        out["video"] = video->name;
    }
    out["state"] = sim->state();
    return out;
}

json cmd_analytics(Session&, const json& req) {
    const std::string only = req.contains("name") ? need_string(req, "name") : "";
    json events = json::array();
    for (const auto& e : services::analytics::events())
        if (only.empty() || e.name == only) events.push_back({{"name", e.name}, {"values", e.values}, {"time", e.time}});
    return {{"events", events}};
}

// Every log line since the last "log" command.
json cmd_log(Session&, const json&) {
    json lines = json::array();
    for (const auto& line : engine::log::take_new_lines())
        lines.push_back({{"level", engine::log::level_name(line.level)}, {"text", line.text}});
    return {{"lines", lines}};
}

json cmd_quit(Session& s, const json&) {
    s.quit = true;
    s.engine.request_quit();
    return json::object();
}

}  // namespace app::automation
