#pragma once
// What every run sets up before its first frame, window or not.
#include <string>

#include "app/run_host.h"

namespace app {

// Where the run's log goes: --log, else beside the store the run names (so tests and parallel
// runs with their own stores never share one file), else the data folder's sirenhound.log.
std::string log_path_for(const HeadlessOptions& options);

// What every run sets up before its first frame, window or not: the log file, the settings
// (the assets folder's, then the user's copy over it), the preference store, the random seed.
// Returns why the run cannot start ("" when it can): the assets folder's settings file is
// missing or bad.
std::string prepare_platform(const HeadlessOptions& options, const std::string& assets_dir);

}  // namespace app
