/*
 * Advances scaled and unscaled game time by one step a frame.
 */
#include "engine/time/clock.h"

#include <cmath>
#include <string>

#include "engine/platform/log.h"

namespace engine {

void Clock::set_scale(float value) {
    // NaN would pass the `value < 0` test below and then spoil `now` for good.
    if (!std::isfinite(value)) {
        log::error("Time scale " + std::to_string(value) + " refused; it stays " + std::to_string(scale));
        return;
    }
    scale = value < 0 ? 0 : value;
}

void Clock::begin_frame(float unscaled_dt) {
    // A bad or negative step counts as 0, so time never runs backwards, yet the frame is still
    // counted.
    unscaled_delta = std::isfinite(unscaled_dt) && unscaled_dt > 0 ? unscaled_dt : 0;
    delta = unscaled_delta * scale;
    now += delta;
    unscaled_now += unscaled_delta;
    ++frame;
}

}  // namespace engine
