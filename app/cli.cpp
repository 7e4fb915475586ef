#include "app/cli.h"

#include <CLI/CLI.hpp>

#include "app/headless.h"

namespace app {

int run_cli(int argc, char** argv) {
    CLI::App cli{"Sirenhound"};
    HeadlessOptions opt;
    bool headless = false;
    cli.add_flag("--headless", headless, "Run without a window or audio device");
    cli.add_option("--frames", opt.frames, "Frames to run (headless)");
    cli.add_option("--seconds", opt.seconds, "Seconds of game time to run (headless)");
    cli.add_option("--fixed-dt", opt.fixed_dt, "Frame time in seconds (headless)");
    cli.add_option("--prefs", opt.prefs_path, "Preference store file");
    CLI11_PARSE(cli, argc, argv);
    return run_headless(opt);
}

}  // namespace app
