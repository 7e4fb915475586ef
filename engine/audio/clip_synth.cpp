/*
 * Computes the built-in sounds sample by sample as mono clips and registers them under their
 * names. A generator takes a silent buffer, fills it with waves or noise shaped by decaying
 * envelopes, and finally scales it to a chosen peak, so the sums before that may go beyond 1.
 * Noise starts from the same seed in each generator, so repeated calls give the same samples.
 */
#include "engine/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::synth {

namespace {
constexpr double kTau = 6.283185307179586;

std::shared_ptr<AudioClip> blank(const char* name, double seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sample_rate = kRate;
    c->channels = 1;
    // The length is cut to whole samples: 0.45 s at 22050 Hz is 9922.5, which gives 9922.
    c->samples.assign(static_cast<size_t>(seconds * kRate), 0.f);
    return c;
}

// Deterministic white noise in -1..1.
struct Noise {
    // The shifts and xors can never leave zero, so the seed must not be zero.
    std::uint32_t state = 0x9e3779b9u;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 maps the 32-bit state onto 0..2, and the subtraction centres it on
        // zero.
        return static_cast<float>(state) / 2147483648.f - 1.f;
    }
};

// Equal temperament around note 69 at 440 Hz; 12 notes double the pitch, so note 45 is 110 Hz.
double midi_hz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Adds a plucked tone: a few harmonics under a fast attack and an exponential decay.
void add_note(AudioClip& c, double start, double seconds, double hz, float gain, double decay) {
    const size_t from = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>(seconds * kRate);
    // Samples are added, so notes may overlap; one that runs past the end of the clip is cut
    // there.
    for (size_t i = 0; i < count && from + i < c.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Rises over 5 ms, decays, and fades to nothing over the last 10 ms, so that neither edge
        // of the note clicks.
        const double env = std::min(1.0, t / 0.005) * std::exp(-t * decay) * std::min(1.0, (seconds - t) / 0.01);
        const double s = std::sin(kTau * hz * t) + 0.3 * std::sin(kTau * 2 * hz * t) + 0.1 * std::sin(kTau * 3 * hz * t);
        c.samples[from + i] += static_cast<float>(gain * env * s);
    }
}

void normalise(AudioClip& c, float peak) {
    float m = 0;
    for (float s : c.samples) m = std::max(m, std::abs(s));
    // A silent clip has no peak to divide by and stays as it is.
    if (m > 0)
        for (float& s : c.samples) s *= peak / m;
}
}  // namespace

std::shared_ptr<AudioClip> click() {
    auto c = blank("click", 0.04);
    Noise n;
    for (size_t i = 0; i < c->samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        c->samples[i] = static_cast<float>(std::exp(-t * 150) * (0.7 * std::sin(kTau * 1800 * t) + 0.3 * n.next()));
    }
    normalise(*c, 0.6f);
    return c;
}

std::shared_ptr<AudioClip> bark() {
    auto c = blank("bark", 0.45);
    Noise n;
    // Each bark lasts 0.18 s, so the second ends at 0.40 s, inside the clip. Both draw on one
    // noise sequence, so their rough edges differ.
    for (double start : {0.0, 0.22}) {
        const size_t from = static_cast<size_t>(start * kRate);
        double phase = 0;
        for (size_t i = 0; i < static_cast<size_t>(0.18 * kRate) && from + i < c->samples.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            // A pitch that jumps up and falls, with a rough edge of noise.
            const double hz = 520 - 1400 * t;
            // The phase is summed because the pitch changes: sin(kTau * hz * t) would make it fall
            // twice as fast. Over a bark hz goes from 520 to about 268.
            phase += kTau * hz / kRate;
            const double env = std::min(1.0, t / 0.01) * std::exp(-t * 18);
            const double voice = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.25 * std::sin(3 * phase);
            c->samples[from + i] += static_cast<float>(env * (0.8 * voice + 0.35 * n.next()));
        }
    }
    normalise(*c, 0.8f);
    return c;
}

std::shared_ptr<AudioClip> step() {
    auto c = blank("step", 0.12);
    Noise n;
    float low = 0;
    for (size_t i = 0; i < c->samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        low += 0.08f * (n.next() - low);  // low-passed noise: a dull pad on the ground
        c->samples[i] = static_cast<float>(std::exp(-t * 45) * (low + 0.4 * std::sin(kTau * 90 * t)));
    }
    normalise(*c, 0.5f);
    return c;
}

std::shared_ptr<AudioClip> checkpoint() {
    auto c = blank("checkpoint", 0.7);
    add_note(*c, 0.0, 0.7, midi_hz(84), 0.5f, 5);   // C6
    // Enters while the first note still rings and ends with the clip: 0.12 + 0.58 = 0.7 s.
    add_note(*c, 0.12, 0.58, midi_hz(91), 0.5f, 5); // G6
    normalise(*c, 0.7f);
    return c;
}

std::shared_ptr<AudioClip> engine_loop() {
    // Whole cycles of every partial fit the clip, so its end meets its start.
    constexpr double seconds = 1.0, base = 40;
    auto c = blank("engine", seconds);
    for (size_t i = 0; i < c->samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The throb swings between 0.5 and 1. Its 8 Hz must also stay a whole number of cycles per
        // clip, or the loop would jump in loudness.
        const double throb = 0.75 + 0.25 * std::sin(kTau * 8 * t);
        double s = 0;
        for (int h = 1; h <= 6; ++h) s += std::sin(kTau * base * h * t) / h;
        c->samples[i] = static_cast<float>(throb * s);
    }
    normalise(*c, 0.5f);
    return c;
}

std::shared_ptr<AudioClip> music_loop() {
    // 8 bars of 4 beats at 128 beats a minute: bass on the beat, an arpeggio on the eighths.
    constexpr double beat = 60.0 / 128;
    constexpr int bars = 8;
    // 32 beats of 0.46875 s make 15 s. Notes are shorter than their slots (0.9 of a beat, 0.45 of
    // a half-beat step), so the last ones have faded out before the loop point.
    auto c = blank("music", bars * 4 * beat);
    const int roots[4] = {45, 41, 43, 40};  // A, F, G, E
    // Semitones from root to third, per bar: minor over A, major over the others.
    const int third[4] = {3, 4, 4, 4};
    for (int bar = 0; bar < bars; ++bar) {
        const int root = roots[bar % 4];
        for (int b = 0; b < 4; ++b) add_note(*c, (bar * 4 + b) * beat, beat * 0.9, midi_hz(root), 0.5f, 6);
        // Two octaves above the bass: root, third, fifth and octave. The first bar gives notes 69,
        // 72, 76 and 81, run through twice.
        const int arp[4] = {root + 24, root + 24 + third[bar % 4], root + 31, root + 36};
        for (int e = 0; e < 8; ++e) add_note(*c, (bar * 4) * beat + e * beat / 2, beat * 0.45, midi_hz(arp[e % 4]), 0.22f, 9);
    }
    normalise(*c, 0.6f);
    return c;
}

}  // namespace engine::synth

namespace engine {

void ensure_builtin_clips(Assets& assets) {
    // One clip stands for the whole set: if it is found, nothing is synthesised again.
    if (assets.find<AudioClip>("click")) return;
    for (auto clip : {synth::click(), synth::bark(), synth::step(), synth::checkpoint(), synth::engine_loop(),
                      synth::music_loop()})
        assets.add<AudioClip>(clip->name, clip);
}

}  // namespace engine
