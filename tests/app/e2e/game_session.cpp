#include "tests/app/e2e/game_session.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>

extern char** environ;

namespace e2e {

GameSession::GameSession(const std::vector<std::string>& args) {
    std::vector<std::string> argv_text{SIRENHOUND_BINARY, "--headless", "--automation", "--prefs",
                                       (dir_.path() / "prefs.db").string()};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<std::string> env_text{"XDG_DATA_HOME=" + (dir_.path() / "data").string(),
                                      "XDG_CONFIG_HOME=" + (dir_.path() / "config").string(),
                                      "HOME=" + dir_.path().string()};
    std::vector<char*> argv, env;
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);

    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    const std::string log_file = (dir_.path() / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, log_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    to_game_ = fdopen(in[1], "w");
    from_game_ = fdopen(out[0], "r");
}

GameSession::~GameSession() {
    if (to_game_) {
        std::fputs("{\"cmd\": \"quit\"}\n", to_game_);
        std::fclose(to_game_);
    }
    // Read on until the game has gone, so its last answers have somewhere to go.
    if (from_game_) {
        while (std::fgetc(from_game_) != EOF) {
        }
        std::fclose(from_game_);
    }
    if (pid_ > 0) {
        int status = 0;
        waitpid(pid_, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game did not end cleanly: " << status;
    }
}

json GameSession::ask(const json& request) {
    if (!to_game_ || !from_game_) return {{"ok", false}, {"error", "the game did not start"}};
    const std::string line = request.dump() + "\n";
    std::fputs(line.c_str(), to_game_);
    std::fflush(to_game_);
    std::string answer;
    for (int c; (c = std::fgetc(from_game_)) != EOF && c != '\n';) answer += static_cast<char>(c);
    json parsed = json::parse(answer, nullptr, false);
    if (parsed.is_discarded()) return {{"ok", false}, {"error", "no answer: the game has gone"}};
    return parsed;
}

json GameSession::must(const json& request) {
    json answer = ask(request);
    EXPECT_EQ(answer.value("ok", false), true) << request.dump() << " -> " << answer.dump();
    return answer;
}

json GameSession::get(const std::string& object, const std::string& property) {
    return must({{"cmd", "get"}, {"object", object}, {"property", property}})["value"];
}

json GameSession::field(const std::string& object, const std::string& component, const std::string& name) {
    return must({{"cmd", "get"}, {"object", object}, {"component", component}, {"field", name}})["value"];
}

std::vector<float> GameSession::position(const std::string& object) {
    const json v = get(object, "position");
    if (!v.is_array() || v.size() != 3) return {0, 0, 0};
    return v.get<std::vector<float>>();
}

void GameSession::teleport(const std::string& object, const std::vector<float>& position) {
    must({{"cmd", "teleport"}, {"object", object}, {"position", position}});
}

void GameSession::click(const std::string& object) {
    const json answer = must({{"cmd", "click"}, {"object", object}});
    EXPECT_EQ(answer.value("clicked", false), true) << object << ": " << answer.dump();
}

std::vector<std::string> GameSession::problems() {
    std::vector<std::string> out;
    const json answer = must({{"cmd", "log"}});
    for (const json& line : answer["lines"])
        if (line["level"] != "debug") out.push_back(line.dump());
    return out;
}

float distance(const std::vector<float>& a, const std::vector<float>& b) {
    float sum = 0;
    for (size_t i = 0; i < 3 && i < a.size() && i < b.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum);
}

}  // namespace e2e
