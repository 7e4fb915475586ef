/*
 * Runs the game binary through the shell in a test's own folder and hands back its exit code with
 * everything it printed. Two regex searches then take a state digest out of that printed text or
 * out of a record file, so a test can compare a run with its replay.
 */
#include "tests/app/record/game_runs.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>

#include "tests/support/window_run.h"

namespace recordtest {

namespace fs = std::filesystem;

std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

Outcome run_game(const fs::path& dir, const std::string& args, bool in_window, const std::string& config) {
    const fs::path out = dir / "game-output.txt";
    std::string cmd = "XDG_DATA_HOME=" + (dir / "data").string() + " XDG_CONFIG_HOME=" + (dir / config).string() +
                      " HOME=" + dir.string() + " ";
    if (in_window) cmd += testsupport::in_window(dir);
    cmd += std::string(SIRENHOUND_BINARY) + (in_window ? " " : " --headless ") + args + " > " + out.string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    // A status that is not a normal exit becomes -1, outside the 0 to 255 an exit code can hold.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(out)};
}

bool have_xvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

std::string logged_digest(const std::string& output) {
    static const std::regex line("State digest: ([0-9a-f]{16})");
    std::smatch m;
    return std::regex_search(output, m, line) ? m[1].str() : "";
}

std::string recorded_digest(const fs::path& record) {
    // "." does not match a line break here, so "end" and its digest must stand on one line.
    static const std::regex end("\"end\":\\{.*\"digest\":\"([0-9a-f]{16})\"");
    const std::string text = read_file(record);
    std::smatch m;
    return std::regex_search(text, m, end) ? m[1].str() : "";
}

}  // namespace recordtest
