/*
 * Reads a stored counter, adds to it with saturation and writes it back.
 */
#include "game/state/counters.h"

#include <algorithm>
#include <limits>

#include "engine/prefs/prefs.h"

namespace game::state {

std::int32_t saturating_add(std::int32_t value, std::int32_t amount) {
    using Limits = std::numeric_limits<std::int32_t>;
    // Widened before adding: 2147483647 + 1 gives 2147483648 here, which the clamp brings back to
    // 2147483647.
    const std::int64_t sum = std::int64_t{value} + amount;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max()));
}

void add_to_counter(std::string_view key, std::int32_t amount) {
    engine::prefs::set_int(key, saturating_add(engine::prefs::get_int(key), amount));
}

}  // namespace game::state
