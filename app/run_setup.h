#pragma once
// What every run sets up before its first frame, window or not.
#include <string>

#include "app/run_header.h"
#include "app/run_host.h"

namespace app {

// Where the run's log goes: --log, else beside the store the run names (so tests and parallel
// runs with their own stores never share one file), else the state folder's sirenhound.log.
std::string log_path_for(const HeadlessOptions& options);
// The preference store's file, or "in memory" for a replay's.
std::string store_path_for(const HeadlessOptions& options);

// What every run sets up before its first frame, window or not: the log file, which starts with
// the run's header line (a window run's, given `header_later`, is held back until the run writes
// it with the renderer and sound it found; `header_later` is the header of a run that ends
// before that), the pages the game opens, the settings (the assets folder's, then the user's copy
// over it), the preference store, the random seed. Returns why the run cannot start ("" when it
// can): the assets folder's settings file is missing or bad.
std::string prepare_platform(const HeadlessOptions& options, const std::string& assets_dir,
                             const RunFacts* header_later = nullptr);

// A run that cannot start (its settings, its record or its first scene refused): logged with
// the reason, and the exit status of refused input.
int refuse_start(const std::string& why);

}  // namespace app
