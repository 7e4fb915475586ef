#pragma once
#include <optional>

#include "app/run_host.h"
#include "app/window/window_app.h"

namespace app {

// A run as the command line asks for it.
struct CliRun {
    HeadlessOptions options;
    StartOptions start;
    WindowOptions window;
    bool headless = false;
};

// Reads the command line into `run`: nullopt to go on, else the exit code (help, a bad option).
std::optional<int> parse_cli(int argc, char** argv, CliRun& run);

// Parses the command line and runs the game (window, headless or automation).
int run_cli(int argc, char** argv);

}  // namespace app
