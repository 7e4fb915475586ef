/*
 * Runs the game in a window from the display check to the exit code: one WindowLoop is started,
 * driven by console, replay or free-running frames, then finished.
 */
#include "app/window/window_app.h"

#include <cstdlib>
#include <iostream>

#include "app/automation/console.h"
#include "app/exit_codes.h"
#include "app/run_end.h"
#include "app/window/window_loop.h"

namespace app {

namespace {
bool display_available() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    // A variable set to an empty string counts as unset; either one is enough.
    return (x && *x) || (wl && *wl);
}
}  // namespace

void explain_no_window(const std::string& why) {
    std::cerr << "Sirenhound cannot open its window: " << why << "\n"
              << "Run it without a window instead, for example:\n"
              << "  sirenhound --headless --frames 600\n"
              << "  sirenhound --headless --automation   (JSON commands on standard input)\n";
}

int run_window(const HeadlessOptions& options, const StartOptions& start, const WindowOptions& window) {
    if (!display_available()) {
        explain_no_window("no display was found (DISPLAY is not set)");
        return kExitNoWindow;
    }
    WindowLoop loop(options, start, window);
    if (auto refused = loop.start()) return *refused;
    // Automation wins over a replay path when both are given.
    if (start.automation) loop.console().run(std::cin, std::cout);
    else if (!start.replay_path.empty()) loop.replay(true);
    else
        while (loop.step()) {
        }
    // The replay's result, dropped above, comes back here, as finish() returns the code the loop
    // kept.
    const int code = loop.finish();
    end_process_early(code);
    return code;
}

}  // namespace app
