#pragma once
// How a test starts the game in a window: under a virtual X server (1280x720 unless asked), with the leak
// checker on and told only of a system library's own leak (tests/support/leaks.supp), so a leak
// of ours still fails the run. PulseAudio's client keeps its runtime folder in `dir`, not in the
// temporary folder.
#include <filesystem>
#include <string>

namespace testsupport {

inline std::string in_window(const std::filesystem::path& dir, const std::string& screen = "1280x720") {
    return "PULSE_RUNTIME_PATH=" + (dir / "pulse").string() + " LSAN_OPTIONS=suppressions=" +
           SIRENHOUND_LEAK_SUPPRESSIONS + " xvfb-run -a -s '-screen 0 " + screen + "x24' ";
}

}  // namespace testsupport
