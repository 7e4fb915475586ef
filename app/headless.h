#pragma once
// The run without a window: the real frame loop over the build list, a fixed frame time.
#include <optional>
#include <string>

#include "app/automation/start_options.h"

namespace app {

struct HeadlessOptions {
    int frames = -1;       // frames to run; with neither this nor seconds: kDefaultFrames
    double seconds = -1;   // or seconds of unscaled time
    double fixed_dt = 1.0 / 60.0;
    std::string prefs_path;  // "" : the default under the data folder
    std::string log_path;    // "" : beside a named store (its path + ".log"), else the data folder's
    std::optional<unsigned> seed;
    bool prefs_in_memory = false;  // a replay's: the player's store stays untouched
};
inline constexpr int kDefaultFrames = 60;

// Where the run's log goes: --log, else beside the store the run names (so tests and parallel
// runs with their own stores never share one file), else the data folder's sirenhound.log.
std::string log_path_for(const HeadlessOptions& options);

// What every run sets up before its first frame, window or not: the log file, the settings
// (the assets folder's, then the user's copy over it), the preference store, the random seed.
// Returns why the run cannot start ("" when it can): the assets folder's settings file is
// missing or bad.
std::string prepare_platform(const HeadlessOptions& options, const std::string& assets_dir);

// Runs the real frame loop over the build list, from index 0 or the scene asked for, with no
// window; returns 0, or 2 when the game cannot start. With start.replay_path the record's frames
// are run instead (app/record/replayer.h gives the exit codes).
int run_headless(const HeadlessOptions& options, const automation::StartOptions& start = {});

}  // namespace app
