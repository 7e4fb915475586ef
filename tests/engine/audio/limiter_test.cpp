#include "engine/audio/limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using engine::Limiter;

float peak(const std::vector<float>& v) {
    float p = 0;
    for (float s : v) p = std::max(p, std::abs(s));
    return p;
}

// Stereo frames of a sine at `amplitude`, `seconds` long at 48 kHz.
std::vector<float> sine(float amplitude, double seconds, double hz = 220) {
    std::vector<float> v(static_cast<size_t>(seconds * 48000) * 2);
    for (size_t i = 0; i < v.size() / 2; ++i)
        v[2 * i] = v[2 * i + 1] = amplitude * static_cast<float>(std::sin(6.283185307 * hz * i / 48000));
    return v;
}

TEST(Limiter, QuietSoundsPassWithTheHeadroomOnly) {
    Limiter limiter;
    std::vector<float> v = sine(0.5f, 0.2);
    const std::vector<float> before = v;
    limiter.process(v.data(), static_cast<int>(v.size() / 2));
    for (size_t i = 0; i < v.size(); i += 97) EXPECT_NEAR(v[i], before[i] * Limiter::kHeadroom, 1e-6);
}

TEST(Limiter, NoSumPassesMinusOneDbfs) {
    // From a little too loud to a pile of sounds forty times full scale, and a single spike.
    for (float amplitude : {1.2f, 2.f, 8.f, 40.f}) {
        SCOPED_TRACE(amplitude);
        Limiter limiter;
        std::vector<float> v = sine(amplitude, 0.5);
        v[1000] = 1e6f;
        limiter.process(v.data(), static_cast<int>(v.size() / 2));
        EXPECT_LE(peak(v), 0.8913f);  // -1 dBFS
        // Turned down, not flattened: the loud sine still swings most of the way.
        EXPECT_GT(peak(std::vector<float>(v.begin() + static_cast<long>(v.size() / 2), v.end())), 0.6f);
    }
}

TEST(Limiter, ReleasesAfterALoudPassageAndTurnsBadSamplesToSilence) {
    Limiter limiter;
    std::vector<float> loud = sine(10, 0.2);
    limiter.process(loud.data(), static_cast<int>(loud.size() / 2));
    EXPECT_LT(limiter.gain(), 0.2f);
    std::vector<float> quiet = sine(0.3f, 1.0);
    limiter.process(quiet.data(), static_cast<int>(quiet.size() / 2));
    EXPECT_GT(limiter.gain(), 0.99f);

    float bad[4] = {std::numeric_limits<float>::quiet_NaN(), 0, std::numeric_limits<float>::infinity(), 0};
    limiter.process(bad, 2);
    EXPECT_EQ(bad[0], 0.f);
    EXPECT_LE(std::abs(bad[2]), 0.8913f);
}

}  // namespace
