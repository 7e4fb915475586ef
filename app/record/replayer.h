#pragma once
// `--replay FILE`: a record played again, headless or in the window, frame by frame at its
// recorded frame times, from the same start: the record's seed, preferences (kept in memory, so
// the player's own store is never touched), network answer and screen size. Each frame's input
// is the record's, put in where input enters the frame, and the console requests run between
// frames as they did. At the end the state digest must be the record's.
#include <optional>
#include <string>

#include "app/record/record_file.h"
#include "app/run_host.h"

namespace app::record {

// Exit codes of a replay: the record cannot be replayed (unreadable, damaged, truncated, of a
// newer format, of another build, settings or scenes); it played to another end state.
inline constexpr int kRecordRefused = kExitRefused;
inline constexpr int kReplayDiverged = kExitReplayElsewhere;

class Replayer {
public:
    // Reads the record and sets the run's options to its start. `assets_dir` given: the record's
    // scenes are looked for there instead. The reason it cannot be replayed, else "".
    std::string load(const std::string& path, HeadlessOptions& options, StartOptions& start,
                     const std::string& assets_dir);
    // After the settings are loaded: why this build, its settings or its scenes are not the
    // record's, else "".
    std::string mismatch(const std::string& assets_dir) const;
    // Before the game starts (start_game).
    void begin(engine::Engine& engine);
    // Runs every frame, through the window when there is one; `paced` waits for each frame's
    // recorded time; the requests go through the console `parts` make. Returns 0, or
    // kReplayDiverged when the end state is not the record's.
    int play(engine::Engine& engine, FrameHost* host, bool paced, const ConsoleParts& parts);

    // "The record FILE cannot be replayed: REASON", logged.
    int refuse(const std::string& reason) const;

private:
    std::string path_;
    Record record_;
    const Frame* frame_ = nullptr;  // the frame being run
    std::pair<int, int> screen_{0, 0};
};

}  // namespace app::record
