/*
 * Scales stereo samples by a smoothed gain and then bends the remaining peaks. The gain carries
 * over between calls, so consecutive blocks join without a step.
 */
#include "engine/audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kAttackSeconds = 0.002f;
constexpr float kReleaseSeconds = 0.15f;
}  // namespace

void Limiter::set_sample_rate(int sample_rate) {
    const float rate = static_cast<float>(std::max(sample_rate, 1));
    // Share of the remaining distance covered per sample: at 48000 Hz the attack takes about
    // 0.0104, the release 0.00014.
    attack_ = 1 - std::exp(-1 / (kAttackSeconds * rate));
    release_ = 1 - std::exp(-1 / (kReleaseSeconds * rate));
}

float Limiter::soft_clip(float x) {
    const float a = std::abs(x);
    // The negated test also catches not-a-number, which becomes silence.
    if (!(a > kThreshold)) return std::isnan(x) ? 0.f : x;
    const float room = kCeiling - kThreshold;
    // An input of 1 gives about 0.883; even infinity gives only kCeiling.
    return std::copysign(kThreshold + room * std::tanh((a - kThreshold) / room), x);
}

void Limiter::process(float* stereo, int frames) {
    for (int i = 0; i < frames; ++i) {
        float& l = stereo[2 * i];
        float& r = stereo[2 * i + 1];
        l *= kHeadroom;
        r *= kHeadroom;
        // The louder channel sets the gain for both, which keeps the stereo balance.
        const float peak = std::max(std::abs(l), std::abs(r));
        const float target = peak > kThreshold ? kThreshold / peak : 1.f;
        gain_ += (target - gain_) * (target < gain_ ? attack_ : release_);
        l = soft_clip(l * gain_);
        r = soft_clip(r * gain_);
    }
}

}  // namespace engine
