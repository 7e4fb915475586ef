#include "engine/time/clock.h"

#include <cmath>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/run_state.h"

namespace engine {

void Time::set_scale(float scale) {
    if (!std::isfinite(scale)) {
        log::error("Time scale " + std::to_string(scale) + " refused; it stays " + std::to_string(scale_));
        return;
    }
    scale_ = scale < 0 ? 0 : scale;
}

void Time::begin_frame(float unscaled_dt) {
    unscaled_delta_ = std::isfinite(unscaled_dt) && unscaled_dt > 0 ? unscaled_dt : 0;
    delta_ = unscaled_delta_ * scale_;
    now_ += delta_;
    unscaled_now_ += unscaled_delta_;
    ++frame_;
}

void Time::reset() {
    delta_ = unscaled_delta_ = 0;
    scale_ = 1;
    now_ = unscaled_now_ = 0;
    frame_ = 0;
}

namespace {
[[maybe_unused]] const RunState::Piece run_piece{RunState::kModules, Time::reset};
}

}  // namespace engine
