#pragma once
#include <string>

namespace app {

struct HeadlessOptions {
    int frames = -1;
    double seconds = -1;
    double fixed_dt = 1.0 / 60.0;
    std::string prefs_path;
};

// Runs the real frame loop over the build list from index 0 with no window; returns 0.
int run_headless(const HeadlessOptions& options);

}  // namespace app
