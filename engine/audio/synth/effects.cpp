#include "engine/audio/synth/effects.h"

#include <functional>
#include <vector>

#include "engine/audio/synth/dsp.h"

namespace engine::synth {

namespace {
// A mono clip of `seconds` whose samples `make(t)` gives in order, scaled to `peak`.
std::shared_ptr<AudioClip> mono(const char* name, double seconds, float peak,
                                std::function<std::function<float(double)>()> maker) {
    return AudioClip::deferred(name, kRate, 1, frames_of(seconds), [maker, peak](AudioClip& c) {
        auto make = maker();  // fresh oscillators and filters for each render
        std::vector<float> s(c.pcm.size());
        for (size_t i = 0; i < s.size(); ++i) s[i] = make(static_cast<double>(i) / kRate);
        normalise(s, peak);
        c.set_samples(s);
    });
}

// Noise with a period of `frames` samples through `filter`, taken from its second pass, so the
// filtered loop is periodic too.
std::vector<float> periodic_noise(size_t frames, std::uint32_t seed, const std::function<float(float)>& filter) {
    Noise n(seed);
    std::vector<float> white(frames), out(frames);
    for (float& w : white) w = n.next();
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < frames; ++i) out[i] = filter(white[i]);
    return out;
}

// A bell-like tone of two partials.
float partials(Osc& a, Osc& b, double hz, double ratio, double t, double decay) {
    return (0.6f * a.sine(hz) + 0.4f * b.sine(hz * ratio)) * strike(t, 0.002, decay);
}
}  // namespace

std::shared_ptr<AudioClip> click() {
    return mono("click", 0.045, 0.5f, [] {
        return [osc = Osc(), n = Noise(7), hp = Svf(3000, 0.7)](double t) mutable {
            return (0.7f * osc.sine(1400 - 4000 * t) + 0.3f * hp.process(n.next()).high) * strike(t, 0.0005, 110);
        };
    });
}

std::shared_ptr<AudioClip> bark() {
    return mono("bark", 0.32, 0.8f, [] {
        return [glottis = Osc(), n = Noise(11), f1 = Svf(700, 5), f2 = Svf(1700, 6), f3 = Svf(2900, 7)](double t) mutable {
            const double pitch = 330 + 330 * std::exp(-t * 9);  // a yelp that drops
            const float source = 0.7f * glottis.saw(pitch) + 0.5f * n.next();
            f1.set(650 + 300 * std::exp(-t * 6), 5);
            const float voiced = 1.0f * f1.process(source).band + 0.7f * f2.process(source).band + 0.3f * f3.process(source).band;
            return voiced * strike(t, 0.006, 11) * fades(t, 0.32, 0, 0.03);
        };
    });
}

std::shared_ptr<AudioClip> step() {
    return mono("step", 0.3, 0.45f, [] {
        return [n = Noise(5), lp = Svf(900, 0.8), thump = Osc()](double t) mutable {
            // Two paws of a stride: the second a little softer and later.
            const double second = t - 0.15;
            const float env = strike(t, 0.001, 60) + 0.7f * strike(second, 0.001, 60);
            return (lp.process(n.next()).low + 0.5f * thump.sine(110)) * env;
        };
    });
}

std::shared_ptr<AudioClip> checkpoint() {
    return mono("checkpoint", 0.55, 0.7f, [] {
        return [a = Osc(), b = Osc()](double t) mutable {
            return partials(a, b, midi_hz(88), 1.5, t, 11.5);  // E6 and a fifth over it, gone in 0.4 s
        };
    });
}

std::shared_ptr<AudioClip> tick() {
    return mono("tick", 0.05, 0.5f, [] {
        return [o = Osc()](double t) mutable { return o.sine(1800) * strike(t, 0.0005, 120); };
    });
}

std::shared_ptr<AudioClip> tick_high() {
    return mono("tick_high", 0.06, 0.6f, [] {
        return [o = Osc(), p = Osc()](double t) mutable {
            return (0.8f * o.sine(2700) + 0.2f * p.sine(5400)) * strike(t, 0.0005, 100);
        };
    });
}

std::shared_ptr<AudioClip> complete() {
    return mono("complete", 1.3, 0.75f, [] {
        // C5 E5 G5 C6, the last one held.
        return [osc = std::vector<Osc>(8)](double t) mutable {
            const int notes[4] = {72, 76, 79, 84};
            float s = 0;
            for (int k = 0; k < 4; ++k) {
                const double at = t - 0.11 * k;
                s += partials(osc[2 * k], osc[2 * k + 1], midi_hz(notes[k]), 2.0, at, k == 3 ? 3.0 : 7.0);
            }
            return s * fades(t, 1.3, 0, 0.1);
        };
    });
}

std::shared_ptr<AudioClip> fail() {
    return mono("fail", 1.2, 0.7f, [] {
        // G4 down to E4: a minor third, the second note long and sagging.
        return [a = Osc(), b = Osc(), lp = Svf(1400, 0.8)](double t) mutable {
            const double first = t < 0.32 ? 1 : 0, second = t >= 0.32 ? 1 : 0;
            const double sag = 1 - 0.02 * std::max(0.0, t - 0.6);
            const float x = static_cast<float>(first) * a.saw(midi_hz(67)) * strike(t, 0.01, 3) +
                            static_cast<float>(second) * b.saw(midi_hz(64) * sag) * strike(t - 0.32, 0.01, 2.2);
            return lp.process(x).low * fades(t, 1.2, 0, 0.15);
        };
    });
}

std::shared_ptr<AudioClip> wall_break() {
    return mono("wall_break", 1.1, 0.85f, [] {
        return [n = Noise(21), lp = Svf(6000, 0.9), knock = Svf(180, 4), bricks = Noise(33)](double t) mutable {
            lp.set(180 + 6000 * std::exp(-t * 5), 0.9);
            const float crash = lp.process(n.next()).low * strike(t, 0.002, 3.2);
            // Bricks landing: a few dull knocks in the first half second.
            const float tumble = knock.process(bricks.next() > 0.9985f ? 8.f : 0.f).band * static_cast<float>(t < 0.7);
            return (crash + 0.6f * tumble) * fades(t, 1.1, 0, 0.1);
        };
    });
}

std::shared_ptr<AudioClip> thud() {
    return mono("thud", 0.35, 0.8f, [] {
        return [o = Osc(), n = Noise(9), lp = Svf(400, 0.7)](double t) mutable {
            return (o.sine(50 + 60 * std::exp(-t * 25)) + 0.4f * lp.process(n.next()).low) * strike(t, 0.001, 14);
        };
    });
}

namespace {
// The truck's engine held at 45 Hz: a saw over a sub-octave pulse, a little rumbling grit, the
// cylinders' beat at the fundamental, through a low pass. Two seconds hold whole cycles of both, so it loops.
struct EngineVoice {
    double cutoff, q;
    float saw, sub, grit, beat;
};

std::shared_ptr<AudioClip> engine_voice(const char* name, EngineVoice voice, std::uint32_t seed) {
    constexpr double seconds = 2.0, base = 45;
    return AudioClip::deferred(name, kRate, 1, frames_of(seconds), [voice, seed](AudioClip& c) {
        const size_t n = c.pcm.size();
        Svf rumble(500, 0.7);
        const std::vector<float> grit = periodic_noise(n, seed, [&](float x) { return rumble.process(x).low; });
        Osc saw, sub, throb;
        Svf lp(voice.cutoff, voice.q);
        // Twice round, keeping the second: the filter is settled where the loop starts again.
        std::vector<float> s(n);
        for (size_t i = 0; i < 2 * n; ++i) {
            const float firing = (1 - voice.beat) + voice.beat * throb.sine(base);
            const float x = voice.saw * saw.saw(base) + voice.sub * sub.pulse(base / 2, 0.5) + voice.grit * grit[i % n];
            const float y = lp.process(x * firing).low;
            if (i >= n) s[i - n] = y;
        }
        normalise(s, 0.6f);
        c.set_samples(s);
    });
}
}  // namespace

// The 45 Hz fundamental leads; the sub-octave only thickens it.
std::shared_ptr<AudioClip> engine_loop() { return engine_voice("engine", {700, 0.9, 0.75f, 0.12f, 0.25f, 0.15f}, 3); }

// Worked hard: the filter open and peaking, more grit and a harder beat.
std::shared_ptr<AudioClip> engine_load_loop() {
    return engine_voice("engine_load", {2200, 1.6, 0.8f, 0.1f, 0.4f, 0.3f}, 4);
}

// Into the water: a crash of spray under a falling band pass, the deep thump of the body
// going in, then bubbles rising as it settles.
std::shared_ptr<AudioClip> splash() {
    return mono("splash", 1.6, 0.85f, [] {
        return [n = Noise(41), bp = Svf(2500, 1.2), body = Osc(), blips = Noise(43), bubble = Osc(),
                hz = 0.0, born = -1.0](double t) mutable {
            bp.set(350 + 2600 * std::exp(-t * 4), 1.2);
            const float spray = bp.process(n.next()).band * strike(t, 0.004, 3.5);
            const float thump = body.sine(45 + 50 * std::exp(-t * 12)) * strike(t, 0.003, 9);
            // A new bubble now and then after the crash, each a short rising sine.
            if (t > 0.25 && blips.next() > 0.9992f) {
                hz = 300 + 500 * (0.5 + 0.5 * blips.next());
                born = t;
            }
            const double age = t - born;
            const float pop = born >= 0 ? bubble.sine(hz * (1 + 3 * age)) * strike(age, 0.002, 30) : 0.f;
            return (spray + 0.9f * thump + 0.35f * pop) * fades(t, 1.6, 0, 0.2);
        };
    });
}

std::shared_ptr<AudioClip> tyres_loop() {
    return AudioClip::deferred("tyres", kRate, 1, frames_of(1.0), [](AudioClip& c) {
        Svf bp(1100, 2.2), bp2(2600, 3);
        std::vector<float> s =
            periodic_noise(c.pcm.size(), 17, [&](float x) { return bp.process(x).band + 0.5f * bp2.process(x).band; });
        normalise(s, 0.5f);
        c.set_samples(s);
    });
}

std::shared_ptr<AudioClip> siren_loop() {
    // Up and down once in 3.2 s; the sweep's frequency is scaled so that the loop holds whole
    // cycles, and its end meets its start.
    constexpr double seconds = 3.2, low = 770, high = 960;
    return AudioClip::deferred("siren", kRate, 1, frames_of(seconds), [](AudioClip& c) {
        const size_t n = c.pcm.size();
        auto sweep = [&](size_t i) {
            const double x = static_cast<double>(i) / n;  // 0..1 around the loop
            return low + (high - low) * 0.5 * (1 - std::cos(kTau * x));
        };
        double cycles = 0;
        for (size_t i = 0; i < n; ++i) cycles += sweep(i) / kRate;
        const double scale = std::round(cycles) / cycles;
        Osc square, body;
        Svf lp(2600, 0.8);
        std::vector<float> s(n);
        for (size_t i = 0; i < 2 * n; ++i) {  // the second time round, with the filter settled
            const double hz = sweep(i % n) * scale;
            const float y = lp.process(0.5f * square.pulse(hz, 0.5) + 0.5f * body.sine(hz)).low;
            if (i >= n) s[i - n] = y;
        }
        normalise(s, 0.5f);
        c.set_samples(s);
    });
}

}  // namespace engine::synth
