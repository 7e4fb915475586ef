/*
 * Holds a short first-in, first-out queue: post() adds at the back, take() hands out the front,
 * and a run's start, reset and end empty it.
 */
#include "engine/platform/notice.h"

#include <deque>

#include "engine/platform/run_state.h"

namespace engine::notice {

namespace {
// A few at most: a player reads none of a flood.
constexpr std::size_t kKept = 4;

std::deque<std::string>& waiting() {
    static std::deque<std::string> lines;
    return lines;
}
}  // namespace

void post(std::string text) {
    auto& lines = waiting();
    // With four lines waiting the oldest is dropped, so the new one still gets in.
    if (lines.size() == kKept) lines.pop_front();
    lines.push_back(std::move(text));
}

std::string take() {
    auto& lines = waiting();
    if (lines.empty()) return {};
    std::string first = std::move(lines.front());
    lines.pop_front();
    return first;
}

void reset() { waiting().clear(); }

namespace {
[[maybe_unused]] const RunState::Piece run_piece{RunState::kModules, reset};
}

}  // namespace engine::notice
