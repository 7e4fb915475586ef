#include "engine/platform/run_state.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
RunState* current_run = nullptr;

struct Registered {
    int rank;
    RunState::Reset reset;
};

// Filled by static initialisers of every translation unit, so it is made on first use.
std::vector<Registered>& pieces() {
    static std::vector<Registered> all;
    return all;
}
}  // namespace

RunState::Piece::Piece(int rank, Reset reset) {
    auto& all = pieces();
    // Kept sorted as they come: equal ranks stay in the order they were registered.
    auto at = std::upper_bound(all.begin(), all.end(), rank, [](int r, const Registered& p) { return r < p.rank; });
    all.insert(at, Registered{rank, std::move(reset)});
}

RunState::RunState() {
    assert(!current_run && "one run at a time");
    current_run = this;
    reset();
}

RunState::~RunState() {
    reset();
    current_run = nullptr;
}

void RunState::reset() {
    for (const Registered& p : pieces()) p.reset();
}

RunState& RunState::current() {
    assert(current_run && "no run state");
    return *current_run;
}

bool RunState::exists() { return current_run != nullptr; }

}  // namespace engine
