#pragma once

namespace app {
// Parses the command line and runs the game (window, headless or automation).
int run_cli(int argc, char** argv);
}
