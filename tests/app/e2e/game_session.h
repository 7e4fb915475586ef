#pragma once
// The real game binary under the automation console, one request and answer at a time, with a
// preference store of its own (the console client of the drive tests, with shorthands).
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/app/e2e/bot_console.h"

namespace e2e {

using nlohmann::json;

class GameSession {
public:
    // `args` follow "--headless --automation --prefs <tmp>".
    explicit GameSession(const std::vector<std::string>& args);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Sends one request; the answer, or {"ok": false, "error": ...} when the game is gone.
    json ask(const json& request);
    // The same, failing the test when the answer is not ok.
    json must(const json& request);

    // Shorthands over the console.
    void step_seconds(double seconds) { must({{"cmd", "step"}, {"seconds", seconds}}); }
    void step_frames(int frames) { must({{"cmd", "step"}, {"frames", frames}}); }
    json get(const std::string& object, const std::string& property);
    json field(const std::string& object, const std::string& component, const std::string& name);
    bool active(const std::string& object) { return get(object, "active") == true; }
    std::vector<float> position(const std::string& object);
    void teleport(const std::string& object, const std::vector<float>& position);
    void click(const std::string& object);
    json state() { return must({{"cmd", "state"}}); }
    int pref_int(const std::string& key) { return must({{"cmd", "prefs"}, {"key", key}})["int"]; }
    // Log lines at warning level or above since the last call.
    std::vector<std::string> problems();
    // The line to the game, for the bot.
    bot::ConsoleClient& client() { return client_; }

private:
    bot::ConsoleClient client_;
};

float distance(const std::vector<float>& a, const std::vector<float>& b);

}  // namespace e2e
