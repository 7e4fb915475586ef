#pragma once
// The first line of each run's log: when it started, which version, what it draws and plays
// with, and where it keeps the player's progress.
#include <string>

namespace app {

struct RunFacts {
    std::string renderer = "none (headless)";  // the GL renderer and its version, when a window draws
    std::string audio = "no audio";  // the sound driver, or no audio
    std::string store;               // the preference store's file, or "in memory"
};

std::string header_line(const RunFacts& facts);

}  // namespace app
