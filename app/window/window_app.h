#pragma once
// The game in a desktop window.
#include <optional>
#include <string>
#include <vector>

#include "app/run_host.h"

namespace app {

struct WindowOptions {
    std::string screenshot;  // write this frame as a PNG, then stop
    int frames = -1;         // with a screenshot: the frame to write; alone: frames to run
    double seconds = -1;     // or seconds of real time, at the real frame time
    // Scripted mouse clicks for tests, as "FRAME:X:Y" (window pixels from the top-left), or
    // "FRAME:X:Y:RELEASE_FRAME" for a button held down until that frame: they go through SDL's
    // own event queue like a real mouse's.
    std::vector<std::string> clicks;
    // --fullscreen / --windowed over the setting; --uncapped: no vsync and no frame cap.
    std::optional<bool> fullscreen;
    bool uncapped = false;
};

// Says on standard error why there is no window, and how to run without one.
void explain_no_window(const std::string& why);

// Returns 0 when the window closes normally, 1 when no window can be opened.
int run_window(const HeadlessOptions& options, const StartOptions& start, const WindowOptions& window);

}  // namespace app
