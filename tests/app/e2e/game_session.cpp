/*
 * Turns each helper call into one JSON command for the running game and unpacks the answer. The
 * helpers here go through must, which records a test failure yet still returns, so a test carries
 * on after a refused request; ask leaves judging the answer to its caller.
 */
#include "tests/app/e2e/game_session.h"

#include <gtest/gtest.h>

#include <cmath>

namespace e2e {

GameSession::GameSession(const std::vector<std::string>& args)
    : client_(bot::Launch{SIRENHOUND_ASSETS_DIR, "", std::nullopt, 1.0 / 60, args}) {
    EXPECT_TRUE(client_.running()) << client_.error();
}

json GameSession::ask(const json& request) { return client_.send(request); }

json GameSession::must(const json& request) {
    json answer = ask(request);
    // An answer without "ok" counts as refused.
    EXPECT_EQ(answer.value("ok", false), true) << request.dump() << " -> " << answer.dump();
    return answer;
}

json GameSession::get(const std::string& object, const std::string& property) {
    // An answer object without "value" yields null, which active() reads as false.
    return must({{"cmd", "get"}, {"object", object}, {"property", property}})["value"];
}

json GameSession::field(const std::string& object, const std::string& component, const std::string& name) {
    return must({{"cmd", "get"}, {"object", object}, {"component", component}, {"field", name}})["value"];
}

std::vector<float> GameSession::position(const std::string& object) {
    const json v = get(object, "position");
    // Callers index x, y and z directly, so a malformed answer becomes the origin.
    if (!v.is_array() || v.size() != 3) return {0, 0, 0};
    return v.get<std::vector<float>>();
}

void GameSession::teleport(const std::string& object, const std::vector<float>& position) {
    must({{"cmd", "teleport"}, {"object", object}, {"position", position}});
}

void GameSession::click(const std::string& object) {
    const json answer = must({{"cmd", "click"}, {"object", object}});
    // A locked button answers ok with "clicked" false, hence the second check.
    EXPECT_EQ(answer.value("clicked", false), true) << object << ": " << answer.dump();
}

std::vector<std::string> GameSession::problems() {
    std::vector<std::string> out;
    const json answer = must({{"cmd", "log"}});
    for (const json& line : answer["lines"])
        if (line["level"] == "warning" || line["level"] == "error") out.push_back(line.dump());
    return out;
}

float distance(const std::vector<float>& a, const std::vector<float>& b) {
    float sum = 0;
    // Compares at most three shared coordinates: offsets 3, 0, 4 give 5.
    for (size_t i = 0; i < 3 && i < a.size() && i < b.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum);
}

}  // namespace e2e
