/*
 * Runs the game as a child process and talks to it over two pipes. The constructor builds the
 * command line and environment and spawns the child; send_all() writes requests as lines of JSON,
 * and read_line() cuts the answers out of pending_. A failure goes through fail(), after which
 * running() stays false and requests get an error answer without touching the pipes. The
 * destructor asks for a quit, waits for the exit and only then removes the run folder.
 */
#include "bot_console.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace bot {

namespace fs = std::filesystem;

namespace {

// Long enough for a debug build to run a batch of frames; short enough that a hung game
// fails the test instead of the whole run's time limit.
constexpr int kAnswerTimeoutMs = 120'000;

fs::path make_run_dir() {
    std::string pattern = (fs::temp_directory_path() / "sirenhound-bot-XXXXXX").string();
    // mkdtemp writes the unique suffix into the string itself, so pattern holds the real path
    // afterwards. The empty path on failure makes the constructor report errno.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

bool starts_with_any(const char* entry, const std::vector<std::string>& names) {
    for (const std::string& n : names)
        if (std::strncmp(entry, n.c_str(), n.size()) == 0 && entry[n.size()] == '=') return true;
    return false;
}

}  // namespace

ConsoleClient::ConsoleClient(const Launch& launch) {
    // A game that dies mid-request must fail the test, not kill it.
    signal(SIGPIPE, SIG_IGN);
    dir_ = make_run_dir();
    if (dir_.empty()) {
        fail("cannot make a run folder: " + std::string(std::strerror(errno)));
        return;
    }

    std::vector<std::string> args{SIRENHOUND_BINARY, "--headless", "--automation", "--assets", launch.assets_dir,
                                  "--prefs", (dir_ / "prefs.db").string(), "--fixed-dt", std::to_string(launch.fixed_dt)};
    if (!launch.scene.empty()) args.insert(args.end(), {"--scene", launch.scene});
    if (launch.level) args.insert(args.end(), {"--level", std::to_string(*launch.level)});
    args.insert(args.end(), launch.extra_args.begin(), launch.extra_args.end());
    // argv borrows the buffers of the strings in args, so args must not change before the spawn;
    // env borrows from env_text the same way.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The game's own data and settings stay inside the run folder.
    const std::vector<std::string> own{"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};
    std::vector<std::string> env_text{"HOME=" + dir_.string(), "XDG_DATA_HOME=" + (dir_ / "data").string(),
                                      "XDG_CONFIG_HOME=" + (dir_ / "config").string()};
    for (char** e = environ; *e; ++e)
        if (!starts_with_any(*e, own)) env_text.emplace_back(*e);
    std::vector<char*> env;
    for (auto& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);

    // Close-on-exec keeps these descriptors out of the child, while the dup2 copies on 0 and 1
    // stay open. A child holding the write end of its own input would never see that input end.
    int in_pipe[2], out_pipe[2];
    if (pipe2(in_pipe, O_CLOEXEC) != 0) {
        fail("pipe: " + std::string(std::strerror(errno)));
        return;
    }
    if (pipe2(out_pipe, O_CLOEXEC) != 0) {
        close(in_pipe[0]);
        close(in_pipe[1]);
        fail("pipe: " + std::string(std::strerror(errno)));
        return;
    }
    const std::string err_file = (dir_ / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in_pipe[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
    // The log goes to a file because unread lines could fill a pipe and block the game.
    posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // With out_pipe[1] still open here, read() would not report end of file when the game exits.
    close(in_pipe[0]);
    close(out_pipe[1]);
    // Stored before rc is checked, so stop() closes both ends after a failed start as well.
    to_game_ = in_pipe[1];
    from_game_ = out_pipe[0];
    if (rc != 0) {
        fail("cannot start " + std::string(SIRENHOUND_BINARY) + ": " + std::strerror(rc));
        return;
    }
    pid_ = pid;
}

ConsoleClient::~ConsoleClient() {
    if (running()) send({{"cmd", "quit"}});
    stop();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
}

void ConsoleClient::stop() {
    if (to_game_ >= 0) close(to_game_);
    to_game_ = -1;
    if (pid_ > 0) {
        // The end of its input ends the console; a game that hangs anyway is stopped.
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // waitpid gives 0 while the child still runs. After SIGKILL the blocking call reaps the
        // child, so no zombie is left.
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        pid_ = -1;
    }
    if (from_game_ >= 0) close(from_game_);
    from_game_ = -1;
}

void ConsoleClient::fail(const std::string& why) {
    if (error_.empty()) error_ = why;
}

std::string ConsoleClient::log_text() const {
    std::ifstream in(dir_ / "stderr.txt");
    return {std::istreambuf_iterator<char>(in), {}};
}

json ConsoleClient::send(const json& request) { return send_all({request}).front(); }

// Returns one answer per request even after a failure; send() relies on that for front(), and
// callers match answers by index.
std::vector<json> ConsoleClient::send_all(const std::vector<json>& requests) {
    std::string text;
    for (const json& r : requests) text += r.dump() + "\n";
    for (size_t done = 0; running() && done < text.size();) {
        const ssize_t n = write(to_game_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail("the game stopped reading its requests");
        else done += static_cast<size_t>(n);
    }
    std::vector<json> answers;
    for (size_t i = 0; i < requests.size(); ++i) {
        std::optional<std::string> line = running() ? read_line() : std::nullopt;
        json answer = line ? json::parse(*line, nullptr, false) : json();
        // Parsing with exceptions off yields a discarded value for bad text. fail() then makes
        // running() false, so the next line replaces it with an error answer.
        if (line && answer.is_discarded()) fail("an answer that is not JSON: " + *line);
        if (!running()) answer = {{"ok", false}, {"error", "the game has gone: " + error_}};
        answers.push_back(std::move(answer));
    }
    return answers;
}

std::optional<std::string> ConsoleClient::read_line() {
    for (;;) {
        // One read may bring several lines or part of one, so the buffer is searched first and the
        // remainder waits for the next call.
        if (size_t end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        pollfd p{from_game_, POLLIN, 0};
        // The limit covers a single wait, so each arriving chunk starts it afresh.
        const int ready = poll(&p, 1, kAnswerTimeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
            fail("no answer within " + std::to_string(kAnswerTimeoutMs / 1000) + " s");
            return std::nullopt;
        }
        char buf[65536];
        const ssize_t n = read(from_game_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fail("the game closed its output");
            return std::nullopt;
        }
        pending_.append(buf, static_cast<size_t>(n));
    }
}

}  // namespace bot
