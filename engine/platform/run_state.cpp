#include "engine/platform/run_state.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
RunState* current_run = nullptr;

struct Registered {
    int rank;
    RunState::Reset reset;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<void>()> make;  // for an owned object, which reset() takes
    std::function<void(void*)> reset_owned;
};

// Filled by static initialisers of every translation unit, so it is made on first use.
std::vector<Registered>& pieces() {
    static std::vector<Registered> all;
    return all;
}
// Kept sorted as they come: equal ranks stay in the order they were registered.
void add(Registered piece) {
    auto& all = pieces();
    auto at = std::upper_bound(all.begin(), all.end(), piece.rank, [](int r, const Registered& p) { return r < p.rank; });
    all.insert(at, std::move(piece));
}
}  // namespace

RunState::Piece::Piece(int rank, Reset reset) { add(Registered{rank, std::move(reset), typeid(void), {}, {}}); }

RunState::Owned::Owned(int rank, std::type_index type, std::function<std::shared_ptr<void>()> make,
                       std::function<void(void*)> reset) {
    add(Registered{rank, {}, type, std::move(make), std::move(reset)});
}

RunState::RunState() {
    assert(!current_run && "one run at a time");
    current_run = this;
    for (const Registered& p : pieces()) owned_.push_back(p.make ? p.make() : nullptr);
    reset();
}

RunState::~RunState() {
    reset();
    while (!owned_.empty()) owned_.pop_back();  // the last made goes first
    current_run = nullptr;
}

void RunState::reset() {
    const auto& all = pieces();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].make) all[i].reset_owned(owned_[i].get());
        else all[i].reset();
    }
}

RunState& RunState::current() {
    assert(current_run && "no run state");
    return *current_run;
}

bool RunState::exists() { return current_run != nullptr; }

void* RunState::find_owned(std::type_index type) const {
    const auto& all = pieces();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].make && all[i].type == type) return owned_[i].get();
    assert(false && "the run owns no such object");
    return nullptr;
}

}  // namespace engine
