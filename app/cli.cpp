#include "app/cli.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <limits>

#include "app/automation/automation_run.h"
#include "app/headless.h"
#include "app/window/window_app.h"
#include "engine/platform/log.h"

namespace app {

int run_cli(int argc, char** argv) {
    CLI::App cli{"Sirenhound"};
    HeadlessOptions opt;
    bool headless = false;
    unsigned seed = 0;
    cli.add_flag("--headless", headless, "Run without a window or audio device");
    auto* frames = cli.add_option("--frames", opt.frames, "Frames to run (headless)")
                       ->check(CLI::Range(0, std::numeric_limits<int>::max()));
    auto* seconds = cli.add_option("--seconds", opt.seconds, "Seconds of unscaled time to run (headless; a window runs them in real time)")
                        ->check(CLI::Range(0.0, 1e7));
    frames->excludes(seconds);
    cli.add_option("--fixed-dt", opt.fixed_dt, "Frame time in seconds (headless)")->check(CLI::Range(1e-4, 1.0));
    cli.add_option("--prefs", opt.prefs_path, "Preference store file");
    cli.add_option("--log", opt.log_path, "Log file (default: beside the --prefs store, else in the data folder)");
    auto* seed_option = cli.add_option("--seed", seed, "Seed of the shared random generator");
    WindowOptions window;
    cli.add_option("--screenshot", window.screenshot, "Write frame N (--frames) of the window as a PNG, then stop");
    cli.add_option("--click", window.clicks, "A scripted click FRAME:X:Y in window pixels, or FRAME:X:Y:RELEASE_FRAME held down (tests)");
    StartOptions start;
    automation::add_start_options(cli, start);
    // A replay's start, frames and frame times are the record's.
    for (const char* own : {"--frames", "--seconds", "--fixed-dt", "--seed", "--prefs", "--screenshot", "--click"})
        cli.get_option("--replay")->excludes(own);
    CLI11_PARSE(cli, argc, argv);
    if (*seed_option) opt.seed = seed;

    try {
        if (start.automation && headless) return automation::run_automation(opt, start, std::cin, std::cout);
        if (headless) return run_headless(opt, start);
        window.frames = opt.frames;
        window.seconds = opt.seconds;
        return run_window(opt, start, window);
    } catch (const std::exception& e) {
        engine::log::error(std::string("The run stopped: ") + e.what());
        return 1;
    }
}

}  // namespace app
