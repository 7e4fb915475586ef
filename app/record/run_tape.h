#pragma once
// What --record and --replay add to a run of any kind (headless, window, console), as the
// steps the run calls in order:
//   prepare()  before prepare_platform: a replay reads its record and takes the run's start from it
//   check()    after it: a replay refuses a record of another build, settings or scenes
//   begin()    before start_game: the recording's header, or the replay's start
//   play()     a replay's frames, in place of the run's own
//   end()      after the last frame: the recording's end line and the state digest
// Refusals are logged and give kRecordRefused.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/record/recorder.h"
#include "app/record/replayer.h"
#include "app/run_host.h"

namespace app::record {

class RunTape {
public:
    // `console`: the console's side of a record, from the console above (automation::console_parts()).
    RunTape(std::string record_path, std::string replay_path, std::string kind, ConsoleParts console)
        : record_path_(std::move(record_path)), replay_path_(std::move(replay_path)), kind_(std::move(kind)),
          console_(std::move(console)) {}

    bool replaying() const { return !replay_path_.empty(); }

    // nullopt to go on, else the exit code.
    std::optional<int> prepare(HeadlessOptions& options, StartOptions& start);
    std::optional<int> check(const StartOptions& start);
    // The reason the run cannot start, else "".
    std::string begin(engine::Engine& engine, const HeadlessOptions& options, const StartOptions& start);
    int play(engine::Engine& engine, FrameHost* host, bool paced) { return replayer_.play(engine, host, paced, console_); }
    void end(engine::Engine& engine) { recorder_.end(engine, console_.log_state_digest); }

    // For the console's request tap: the recording sees every request the console carries out
    // (empty when nothing is recorded).
    using RequestTap = std::function<void(std::string_view command, std::string_view line)>;
    RequestTap request_tap();

private:
    std::string record_path_, replay_path_, kind_;
    ConsoleParts console_;
    Recorder recorder_;
    Replayer replayer_;
};

}  // namespace app::record
