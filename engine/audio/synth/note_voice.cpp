/*
 * Makes one note of a synthesised voice in pieces of any size. The constructor fixes the note's
 * length in frames and its starting filter, oscillator phases and noise seed. Each render then
 * picks the voice's recipe, runs it sample by sample from the current position and stores the
 * advanced state, so the next call carries on where this one stopped. Skipping ahead goes through
 * the same path, because oscillators, filter and noise reach a later state only by being run.
 */
#include "engine/audio/synth/note_voice.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine::synth {

namespace {
// How long each voice rings: held plus its release, or a drum's own length.
double seconds_of(Voice voice, double held) {
    // The tail added to a held voice equals the release that render passes to gate for it, such as
    // 0.35 s for the pad. A shorter tail here would cut the fade off, a longer one would add
    // silence.
    switch (voice) {
        case Voice::Bass: return held + 0.05;
        case Voice::Pad: return held + 0.35;
        case Voice::Pluck: return held + 0.25;
        case Voice::Lead: return held + 0.15;
        case Voice::Kick: return 0.35;
        case Voice::Snare: return 0.25;
        case Voice::Hat: return 0.08;
        case Voice::OpenHat: return 0.4;
        case Voice::Shaker: return 0.09;
    }
    return 0;
}

// Pluck and Kick also take the default, as their recipes never run the filter.
Svf filter_of(Voice voice) {
    switch (voice) {
        case Voice::Pad: return Svf(1500, 0.8);
        case Voice::Lead: return Svf(3200, 0.9);
        case Voice::Snare: return Svf(1900, 0.8);
        case Voice::Hat:
        case Voice::OpenHat: return Svf(7500, 0.7);
        case Voice::Shaker: return Svf(5200, 1.2);
        default: return Svf();  // the bass sets its own every sample
    }
}
}  // namespace

NoteVoice::NoteVoice(Voice voice, double hz, double held, float velocity, std::uint32_t seed)
    : voice_(voice),
      hz_(hz),
      held_(held),
      velocity_(velocity),
      frames_(frames_of(seconds_of(voice, held))),
      filter_(filter_of(voice)),
      noise_(seed) {
    if (voice == Voice::Pad) {
        osc_[0] = Osc(0.1);  // three detuned oscillators, out of phase
        osc_[1] = Osc(0.6);
        osc_[2] = Osc(0.3);
    }
}

// Attack and release multiply, so a note let go before its attack ends fades from the level it had
// reached. A pad held for 1 s is at half level at 1.175 s: 1 - 0.175 / 0.35. A zero attack starts
// at full level and avoids dividing by zero.
float NoteVoice::gate(double t, double attack, double release) const {
    const double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    return static_cast<float>(t < held_ ? a : a * std::max(0.0, 1 - (t - held_) / release));
}

void NoteVoice::skip_to(size_t frame) {
    float scratch[256];
    // Going from 1024 to 1500 takes renders of 256 and 220 samples. A frame already passed does
    // nothing, and one beyond the end stops when render returns 0.
    while (at_ < frame && render(scratch, std::min(frame - at_, std::size(scratch))) > 0) {
    }
}

template <class Sample>
void NoteVoice::run(float* out, size_t count, Sample&& sample) {
    const float velocity = velocity_;
    const size_t from = at_;
    // Time comes from the frame's index in the note, not from a running sum, so it doesn't depend
    // on how the note is split into calls.
    for (size_t i = 0; i < count; ++i) out[i] = velocity * sample(static_cast<double>(from + i) / kRate);
    at_ = from + count;
}

size_t NoteVoice::render(float* out, size_t count) {
    // The inner min keeps the unsigned subtraction from wrapping. With 1000 frames and position
    // 900, a request for 256 gives 100.
    count = std::min(count, frames_ - std::min(at_, frames_));
    // The state in locals for the loop, back in the voice after it.
    const double hz = hz_;
    Osc a = osc_[0], b = osc_[1], c = osc_[2];
    Svf f = filter_;
    Noise noise = noise_;
    switch (voice_) {
        case Voice::Bass:
            run(out, count, [&](double t) {
                f.set(220 + 1400 * std::exp(-t * 14), 1.1);
                const float x = 0.6f * a.saw(hz) + 0.6f * b.sine(hz / 2);
                return f.process(x).low * gate(t, 0.004, 0.05);
            });
            break;
        case Voice::Pad:
            run(out, count, [&](double t) {
                const float x = 0.35f * a.saw(hz * 1.004) + 0.35f * b.saw(hz * 0.996) + 0.4f * c.triangle(hz);
                return f.process(x).low * gate(t, 0.09, 0.35);
            });
            break;
        case Voice::Pluck:
            run(out, count, [&](double t) {
                return (0.7f * a.triangle(hz) + 0.3f * b.sine(hz * 2)) * strike(t, 0.003, 5) * gate(t, 0, 0.25);
            });
            break;
        case Voice::Lead:
            run(out, count, [&](double t) {
                // The vibrato oscillator runs even at zero depth, so its phase keeps moving before
                // it is heard.
                const double depth = t > 0.12 ? 0.009 : 0.0;  // vibrato comes in once the note sits
                const float x = a.pulse(hz * (1 + depth * b.sine(5.5)), 0.35);
                return 0.5f * f.process(x).low * gate(t, 0.01, 0.15);
            });
            break;
        case Voice::Kick:
            run(out, count, [&](double t) {
                // The pitch drops from 155 Hz towards 45 Hz, and is near 49.5 Hz after 0.1 s.
                const float tone = a.sine(45 + 110 * std::exp(-t * 32));
                const float click = t < 0.002 ? 0.4f * noise.next() : 0.f;
                return (tone + click) * strike(t, 0.001, 9);
            });
            break;
        case Voice::Snare:
            run(out, count, [&](double t) {
                return 0.8f * f.process(noise.next()).band * strike(t, 0.001, 20) +
                       0.4f * a.sine(190) * strike(t, 0.001, 30);
            });
            break;
        case Voice::Hat:
        case Voice::OpenHat: {
            const double decay = voice_ == Voice::Hat ? 55 : 11;
            run(out, count, [&](double t) { return 0.6f * f.process(noise.next()).high * strike(t, 0.0005, decay); });
            break;
        }
        case Voice::Shaker:
            run(out, count, [&](double t) { return 0.7f * f.process(noise.next()).band * strike(t, 0.006, 38); });
            break;
    }
    // Without this the next call would repeat the old phases, filter memory and noise while time
    // moved on.
    osc_[0] = a;
    osc_[1] = b;
    osc_[2] = c;
    filter_ = f;
    noise_ = noise;
    return count;
}

}  // namespace engine::synth
