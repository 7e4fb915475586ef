#pragma once
// `sirenhound --headless --automation`: the headless run driven by console commands instead of
// a frame count.
#include <iosfwd>

#include "app/automation/start_options.h"
#include "app/run_host.h"

namespace app::automation {

// Returns the exit code: 0, or 2 when the game cannot start (the reason goes to the log).
int run_automation(const HeadlessOptions& options, const StartOptions& start, std::istream& in, std::ostream& out);

}  // namespace app::automation
