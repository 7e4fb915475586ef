#include "engine/time/clock.h"

namespace engine {

void Time::begin_frame(float unscaled_dt) {
    unscaled_delta_ = unscaled_dt < 0 ? 0 : unscaled_dt;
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

}  // namespace engine
