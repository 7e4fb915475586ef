#pragma once
// Coin and reward counters in the preference store. Stored values are 32-bit, so a sum past
// either end stops there: a rich player's balance never wraps into debt.
#include <cstdint>
#include <string_view>

namespace game::state {

std::int32_t saturating_add(std::int32_t value, std::int32_t amount);

// Adds `amount` to the integer stored under `key`, saturating, and stores the sum.
void add_to_counter(std::string_view key, std::int32_t amount);

}  // namespace game::state
