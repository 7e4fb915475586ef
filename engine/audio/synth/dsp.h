#pragma once
// The building blocks of the game's synthesised sounds: oscillators, noise, filters and
// envelopes, all at the output rate. Deterministic: the same code makes the same samples.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

inline constexpr int kRate = 48000;
inline constexpr double kTau = 6.283185307179586;

inline double midi_hz(double note) { return 440.0 * std::exp2((note - 69) / 12.0); }
inline size_t frames_of(double seconds) { return static_cast<size_t>(seconds * kRate + 0.5); }

// White noise in -1..1 from a seed.
struct Noise {
    std::uint32_t state = 0x9e3779b9u;
    explicit Noise(std::uint32_t seed = 0x9e3779b9u) : state(seed ? seed : 1) {}
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.f - 1.f;
    }
};

// An oscillator; `hz` may change from sample to sample. Saw and pulse are band-limited
// (polyBLEP), so pitched-up clips do not alias.
class Osc {
public:
    explicit Osc(double phase = 0) : phase_(phase) {}
    float sine(double hz) { return static_cast<float>(std::sin(kTau * advance(hz))); }
    float triangle(double hz) {
        const double p = advance(hz);
        return static_cast<float>(4 * std::abs(p - 0.5) - 1);
    }
    float saw(double hz) {
        const double dt = hz / kRate, p = advance(hz);
        return static_cast<float>(2 * p - 1 - blep(p, dt));
    }
    float pulse(double hz, double width) {
        const double dt = hz / kRate, p = advance(hz);
        double q = p + (1 - width);
        if (q >= 1) q -= 1;
        const double v = (p < width ? 1.0 : -1.0) + blep(p, dt) - blep(q, dt);
        return static_cast<float>(v);
    }

private:
    double advance(double hz) {
        const double p = phase_;
        phase_ += hz / kRate;
        phase_ -= std::floor(phase_);
        return p;
    }
    static double blep(double t, double dt) {
        if (dt <= 0) return 0;
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1;
        }
        if (t > 1 - dt) {
            t = (t - 1) / dt;
            return t * t + t + t + 1;
        }
        return 0;
    }
    double phase_;
};

// A state-variable filter (trapezoidal): low, band and high pass from one state.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    Svf(double hz = 1000, double q = 0.707) { set(hz, q); }
    void set(double hz, double q) {
        hz = std::clamp(hz, 10.0, 0.45 * kRate);
        const double g = std::tan(kTau / 2 * hz / kRate);
        k_ = 1 / std::max(q, 0.05);
        a1_ = 1 / (1 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    Out process(float x) {
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k_ * v1 - v2)};
    }

private:
    double k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// Attack then exponential decay (`decay` per second), 0 before the start.
inline float strike(double t, double attack, double decay) {
    if (t < 0) return 0;
    const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    return static_cast<float>(rise * std::exp(-t * decay));
}

// Linear fade in over `in` seconds and out over the last `out` seconds of `length`.
inline float fades(double t, double length, double in, double out) {
    double g = 1;
    if (in > 0) g = std::min(g, t / in);
    if (out > 0) g = std::min(g, (length - t) / out);
    return static_cast<float>(std::clamp(g, 0.0, 1.0));
}

// Scales samples so that the loudest is `peak`.
void normalise(std::vector<float>& samples, float peak);

}  // namespace engine::synth
