#pragma once
// The run without a window: the real frame loop over the build list, a fixed frame time.
#include <string>

#include "app/run_host.h"

namespace app {

// Runs the real frame loop over the build list, from index 0 or the scene asked for, with no
// window; returns 0, or 2 when the game cannot start. With start.replay_path the record's frames
// are run instead (app/record/replayer.h gives the exit codes).
int run_headless(const HeadlessOptions& options, const StartOptions& start = {});

}  // namespace app
