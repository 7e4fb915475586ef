#pragma once
// One note of a synthesised voice, made a sample at a time from its own small state
// (oscillator phases, filter memory, noise), tail included. A copy is a bookmark: it goes on
// from where the original was and makes the same samples, so a song can start a note anywhere
// without holding its samples.
#include <cstddef>
#include <cstdint>

#include "engine/audio/synth/dsp.h"

namespace engine::synth {

enum class Voice { Bass, Pad, Pluck, Lead, Kick, Snare, Hat, OpenHat, Shaker };

class NoteVoice {
public:
    // `held` seconds of `hz`, then the voice's own release; drums ignore both.
    NoteVoice(Voice voice, double hz, double held, float velocity, std::uint32_t seed);

    size_t frames() const { return frames_; }
    size_t position() const { return at_; }
    // The next `count` samples from position() on, as many as the note has left; returns how
    // many were made.
    size_t render(float* out, size_t count);
    // On to `frame` (not back), making the samples in between.
    void skip_to(size_t frame);

private:
    template <class Sample>
    void run(float* out, size_t count, Sample&& sample);
    // Held for `held_` seconds, then released over `release`.
    float gate(double t, double attack, double release) const;

    Voice voice_;
    double hz_, held_;
    float velocity_;
    size_t frames_;
    size_t at_ = 0;
    Osc osc_[3];
    Svf filter_;
    Noise noise_;
};

}  // namespace engine::synth
