/*
 * Turns the command line into a run and starts it. parse_cli defines the options, lets CLI11 write
 * them into a CliRun and checks what depends on several of them; it gives an exit code when there
 * is nothing left to run. Otherwise run_cli hands the filled CliRun to the automation, headless or
 * window run and returns that run's code.
 */
#include "app/cli.h"

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <limits>

#include "app/app_icon.h"
#include "app/asset_folder.h"
#include "app/automation/automation_run.h"
#include "app/exit_codes.h"
#include "app/headless.h"
#include "app/manual_page.h"
#include "app/number_check.h"
#include "app/run_setup.h"
#include "app/version.h"
#include "app/window/window_app.h"
#include "engine/platform/log.h"

namespace app {

namespace {
// Built from kExitCodes, which the manual page reads too, so a code added there shows up in both.
// A row reads as two spaces, the code, two spaces, the meaning.
std::string exit_code_table() {
    std::string text = "Exit status:\n";
    for (const ExitCodeMeaning& e : kExitCodes) text += "  " + std::to_string(e.code) + "  " + std::string(e.meaning) + "\n";
    return text;
}

// The manual goes first; if it cannot be written, the icon is not tried.
int write_build_files(const CLI::App& cli, const std::string& manual_file, const std::vector<std::string>& icon) {
    if (!manual_file.empty()) {
        std::ofstream out(manual_file);
        out << manual_page(cli);
        // The flush pushes buffered text out before the test. A file that failed to open also
        // leaves the stream failed, so this one test covers both cases.
        if (!out.flush()) {
            std::cerr << "sirenhound: " << manual_file << " cannot be written\n";
            return kExitRefused;
        }
    }
    // Both elements exist when the list is not empty, because the option is defined with
    // expected(2).
    if (!icon.empty()) {
        const int size = std::atoi(icon[0].c_str());
        if (!write_icon_png(icon[1], size)) {
            std::cerr << "sirenhound: the icon of " << icon[0] << " pixels cannot be written to " << icon[1] << "\n";
            return kExitRefused;
        }
    }
    return kExitDone;
}

// One line for a refused command line: what was wrong and where to look.
int refuse(const CLI::ParseError& e) {
    std::cerr << "sirenhound: " << e.what() << " (sirenhound --help lists the options)\n";
    return kExitRefused;
}
}  // namespace

// The options are bound straight to the fields of `run`, so after a returned exit code it may be
// partly filled and should not be used.
std::optional<int> parse_cli(int argc, char** argv, CliRun& run) {
    CLI::App cli{"Sirenhound " + std::string(version()) + ": drive the police truck, walk the police dog.", "sirenhound"};
    cli.set_version_flag("--version", "sirenhound " + std::string(version()), "Print the version and stop");
    HeadlessOptions& opt = run.options;
    // Held apart from opt.seed, which is set after parsing and only when the option was given; a
    // default of 0 here must not pass for a chosen seed.
    unsigned seed = 0;
    cli.add_flag("--headless", run.headless, "Run without a window or audio device");
    bool verbose = false;
    cli.add_flag("--verbose", verbose, "Write the game's debug lines (ads, menus) to the log file and standard error too");
    // Negative counts are refused since frames_to_run reads a negative number as "not given".
    auto* frames = cli.add_option("--frames", opt.frames, "Frames to run (headless)")
                       ->check(number<int>())
                       ->check(CLI::Range(0, std::numeric_limits<int>::max()));
    auto* seconds = cli.add_option("--seconds", opt.seconds, "Seconds of unscaled time to run (headless; a window runs them in real time)")
                        ->check(number<double>())
                        ->check(CLI::Range(0.0, 1e7));
    // Both at once is a usage error, so the order in which frames_to_run tests them never decides
    // between two given values.
    frames->excludes(seconds);
    // The lower bound above 0 also keeps frames_to_run from dividing by zero.
    cli.add_option("--fixed-dt", opt.fixed_dt, "Frame time in seconds (headless)")
        ->check(number<double>())
        ->check(CLI::Range(1e-4, 1.0));
    cli.add_option("--prefs", opt.prefs_path, "Preference store file");
    cli.add_option("--log", opt.log_path, "Log file (default: beside the --prefs store, else in the state folder)");
    auto* seed_option = cli.add_option("--seed", seed, "Seed of the shared random generator")->check(number<unsigned>());
    WindowOptions& window = run.window;
    cli.add_option("--screenshot", window.screenshot, "Write frame N (--frames) of the window as a PNG, then stop");
    cli.add_option("--click", window.clicks, "A scripted click FRAME:X:Y in window pixels, or FRAME:X:Y:RELEASE_FRAME held down (tests)");
    bool fullscreen = false, windowed = false;
    auto* full_flag = cli.add_flag("--fullscreen", fullscreen, "Open the window fullscreen");
    cli.add_flag("--windowed", windowed, "Open the window in a window, whatever the settings say")->excludes(full_flag);
    cli.add_flag("--uncapped", window.uncapped, "No vsync and no frame-rate cap (benchmarks)");
    StartOptions& start = run.start;
    // Has to come before the loop below: get_option throws for a name that is not defined yet, and
    // --replay is not among the options defined here. The same holds for the names in the list.
    automation::add_start_options(cli, start);
    // A replay's start, frames and frame times are the record's.
    for (const char* own : {"--frames", "--seconds", "--fixed-dt", "--seed", "--prefs", "--screenshot", "--click"})
        cli.get_option("--replay")->excludes(own);
    // The build writes the manual page from these very definitions, and the icons; not a
    // player's options.
    std::string manual_file;
    // An empty group hides an option from the help, and manual_page skips such options as well.
    cli.add_option("--write-manual", manual_file)->group("");
    std::vector<std::string> icon;  // SIZE FILE
    cli.add_option("--write-icon", icon)->expected(2)->group("");
    // Worked out before parsing, with default options, so the help shows the default log path even
    // when --prefs or --log is on the same command line.
    cli.footer("The log: " + log_path_for(HeadlessOptions{}) + " (a run with --prefs FILE: FILE.log)\n\n" + exit_code_table());
    // CLI11 reports help and version as exceptions derived from ParseError. Their handlers must
    // stay ahead of the general one, or --help would be refused as a bad command line.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        return refuse(e);
    }
    if (*seed_option) opt.seed = seed;
    // Comes before the search for assets, so the build can write these files where the game's own
    // files are not to be found.
    if (!manual_file.empty() || !icon.empty()) return write_build_files(cli, manual_file, icon);
    if (!start.assets_given) {
        const AssetSearch search = find_own_assets();
        if (search.found.empty()) {
            std::string tried;
            // The comma goes before every place but the first: two places give "a, b".
            for (const std::string& place : search.tried) tried += (tried.empty() ? "" : ", ") + place;
            std::cerr << "sirenhound: the game's files are not found (looked in " << tried << "; --assets DIR names them)\n";
            return kExitRefused;
        }
        start.assets_dir = search.found;
    }
    engine::log::set_verbose(verbose);
    // The two flags exclude each other, so `fullscreen` alone tells which was given: true for
    // --fullscreen, false for --windowed. With neither, window.fullscreen is left untouched.
    if (fullscreen || windowed) window.fullscreen = fullscreen;
    // The window run gets its length through its own options; the headless run reads the same
    // values from `opt`.
    window.frames = opt.frames;
    window.seconds = opt.seconds;
    return std::nullopt;
}

// parse_cli runs outside the try; an exception from the run itself is logged and becomes exit code
// 1.
int run_cli(int argc, char** argv) {
    CliRun run;
    if (auto code = parse_cli(argc, argv, run)) return *code;
    try {
        // Only automation together with --headless takes this path. Without --headless the window
        // run receives the automation flag inside run.start.
        if (run.start.automation && run.headless)
            return automation::run_automation(run.options, run.start, std::cin, std::cout);
        if (run.headless) return run_headless(run.options, run.start);
        return run_window(run.options, run.start, run.window);
    } catch (const std::exception& e) {
        engine::log::error(std::string("The run stopped: ") + e.what());
        return kExitNoWindow;
    }
}

}  // namespace app
