// Coin and reward counters stop at the ends of their 32-bit range instead of wrapping.
#include "game/state/counters.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/prefs/prefs.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// 2147483600 is 47 below the upper end, so adding 200 must stop at kMax, while kMax - 100 plus 100
// lands exactly on it. The lower end is tried the same way, and -100 + 200 shows that crossing
// zero is plain addition.
TEST(Counters, SumsSaturateAtBothEnds) {
    struct Case {
        std::int32_t value, amount, sum;
    };
    for (auto [value, amount, sum] : {Case{0, 200, 200}, Case{2147483600, 200, kMax}, Case{kMax, 100, kMax},
                                      Case{kMax - 100, 100, kMax}, Case{-100, 200, 100}, Case{kMin, -1, kMin},
                                      Case{kMin + 5, -200, kMin}, Case{kMax, -200, kMax - 200}})
        EXPECT_EQ(game::state::saturating_add(value, amount), sum) << value << " + " << amount;
}

TEST(Counters, AddsToTheStoredValue) {
    // Nothing has set this key in the test yet, so a missing counter has to count as 0.
    game::state::add_to_counter("gamecoins", 200);
    EXPECT_EQ(engine::prefs::get_int("gamecoins"), 200);
    engine::prefs::set_int("gamecoins", 2147483600);
    game::state::add_to_counter("gamecoins", 200);
    EXPECT_EQ(engine::prefs::get_int("gamecoins"), kMax);
}

}  // namespace
