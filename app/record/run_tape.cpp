/*
 * Sends each step of a run to the replayer or the recorder, depending on which path was given.
 * With both paths set the replay wins and nothing is recorded; with neither, the steps do nothing.
 */
#include "app/record/run_tape.h"

namespace app::record {

std::optional<int> RunTape::prepare(HeadlessOptions& opt, StartOptions& start) {
    if (!replaying()) return std::nullopt;
    // The default folder is not passed on: only one named on the command line may replace the
    // record's.
    const std::string assets = start.assets_given ? start.assets_dir : std::string();
    if (std::string why = replayer_.load(replay_path_, opt, start, assets); !why.empty()) return replayer_.refuse(why);
    return std::nullopt;
}

std::optional<int> RunTape::check(const StartOptions& start) {
    if (!replaying()) return std::nullopt;
    if (std::string why = replayer_.mismatch(start.assets_dir); !why.empty()) return replayer_.refuse(why);
    return std::nullopt;
}

std::string RunTape::begin(engine::Engine& engine, const HeadlessOptions& opt, const StartOptions& start) {
    if (replaying()) {
        replayer_.begin(engine);
        return {};
    }
    if (record_path_.empty()) return {};
    return recorder_.begin(engine, record_path_, opt, start, kind_);
}

RunTape::RequestTap RunTape::request_tap() {
    // Decided once, when the tap is asked for. The tap holds `this`, so it must not outlive the
    // tape.
    if (!recorder_.recording()) return {};
    return [this](std::string_view command, std::string_view line) { recorder_.request(command, line); };
}

}  // namespace app::record
