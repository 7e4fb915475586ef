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

#include "app/automation/console.h"
#include "app/record/recorder.h"
#include "app/record/replayer.h"

namespace app::record {

class RunTape {
public:
    RunTape(std::string record_path, std::string replay_path, std::string kind)
        : record_path_(std::move(record_path)), replay_path_(std::move(replay_path)), kind_(std::move(kind)) {}

    bool replaying() const { return !replay_path_.empty(); }

    // nullopt to go on, else the exit code.
    std::optional<int> prepare(HeadlessOptions& options, automation::StartOptions& start);
    std::optional<int> check(const automation::StartOptions& start);
    // The reason the run cannot start, else "".
    std::string begin(engine::Engine& engine, const HeadlessOptions& options, const automation::StartOptions& start);
    int play(engine::Engine& engine, automation::FrameHost* host, bool paced) { return replayer_.play(engine, host, paced); }
    void end(engine::Engine& engine) { recorder_.end(engine); }

    // Gives the recording every request the console carries out.
    void attach(automation::Console& console);

private:
    std::string record_path_, replay_path_, kind_;
    Recorder recorder_;
    Replayer replayer_;
};

}  // namespace app::record
