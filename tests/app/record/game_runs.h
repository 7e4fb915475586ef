#pragma once
// The game binary run whole by a test, for records and their replays: its data and config
// folders inside the test's folder, so no settings of the machine's user reach it.
#include <filesystem>
#include <string>

namespace recordtest {

struct Outcome {
    int exit_code = -1;
    std::string output;  // standard output and error together
};

// `args` follow the binary (and "--headless" unless in a window under a virtual X server).
// `config` names the config folder inside `dir`.
Outcome run_game(const std::filesystem::path& dir, const std::string& args, bool in_window = false,
                 const std::string& config = "config");
bool have_xvfb();

// The digest a run logged at its end ("State digest: <hex>"); "" without one.
std::string logged_digest(const std::string& output);
// The digest a record's end line holds; "" without one.
std::string recorded_digest(const std::filesystem::path& record);

std::string read_file(const std::filesystem::path& file);

}  // namespace recordtest
