#pragma once
// A test's line to the game's automation console: starts `sirenhound --headless --automation`
// as a child process with its own preference file and data folders, writes JSON requests to
// its standard input and reads one JSON answer per request from its standard output.
#include <sys/types.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace bot {

using nlohmann::json;

struct Launch {
    std::string assets_dir;
    std::string scene;  // empty: the build list's first scene
    std::optional<int> level;
    double fixed_dt = 1.0 / 60;
    std::vector<std::string> extra_args = {};  // appended to the command line as they are
};

class ConsoleClient {
public:
    explicit ConsoleClient(const Launch& launch);
    ~ConsoleClient();
    ConsoleClient(const ConsoleClient&) = delete;
    ConsoleClient& operator=(const ConsoleClient&) = delete;

    // False when the game could not be started or has gone; error() says why.
    bool running() const { return pid_ > 0 && error_.empty(); }
    const std::string& error() const { return error_; }

    // One request and its answer. Once the game has gone every answer is
    // {"ok": false, "error": ...}.
    json send(const json& request);
    // Several requests written at once, their answers in the same order.
    std::vector<json> send_all(const std::vector<json>& requests);

    // What the game wrote to its standard error so far (its log lines).
    std::string log_text() const;

private:
    std::optional<std::string> read_line();
    void fail(const std::string& why);
    void stop();

    std::filesystem::path dir_;
    pid_t pid_ = -1;
    int to_game_ = -1;
    int from_game_ = -1;
    std::string pending_;  // read but not yet split into lines
    std::string error_;
};

}  // namespace bot
