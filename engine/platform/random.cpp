/*
 * Draws every number from one shared Mersenne Twister, so a sequence repeats only with the same
 * seed and the same calls in the same order.
 */
#include "engine/platform/random.h"

#include <random>

#include "engine/platform/run_state.h"

namespace engine::random {

namespace {
std::mt19937& generator() {
    static std::mt19937 g{kDefaultSeed};
    return g;
}
}  // namespace

void seed(unsigned value) { generator().seed(value); }

int range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    // The distribution includes both ends: range(0, 3) draws from 0 to 2.
    return std::uniform_int_distribution<int>(min, max_exclusive - 1)(generator());
}

float range_float(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(generator());
}

namespace {
[[maybe_unused]] const RunState::Piece run_piece{RunState::kModules, [] { seed(kDefaultSeed); }};
}

}  // namespace engine::random
