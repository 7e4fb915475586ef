/*
 * Turns a Song into a looping stereo clip that is mixed a block at a time. song_clip hands the
 * notes to a SongStream, whose prepare() renders each distinct note once through play(), records
 * where in the loop each note starts, and mixes the whole loop to find its loudest sample. fill()
 * then mixes the requested frames from those stored notes and scales them. Both go through mix()
 * and its scratch buffer block_, so prepare() has to come before fill(), and two calls must not
 * overlap on one stream.
 */
#include "engine/audio/synth/sequencer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/audio/synth/dsp.h"

namespace engine::synth {

namespace {

// One note of a voice, from its start, tail included.
std::vector<float> play(Voice voice, double hz, double held, float velocity, std::uint32_t seed) {
    Noise noise(seed);
    std::vector<float> out;
    // Samples are made strictly in time order, because the oscillators, filters and noise the
    // voices capture carry their state from one sample to the next.
    auto fill = [&](double seconds, auto&& sample) {
        out.resize(frames_of(seconds));
        for (size_t i = 0; i < out.size(); ++i) out[i] = velocity * sample(static_cast<double>(i) / kRate);
    };
    // Held for `held` seconds, then released over `release`.
    auto gate = [held](double t, double attack, double release) {
        const double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        // The held voices below ask fill for `held` plus this same release, so the gate reaches 0
        // where the buffer ends and the note stops without a click.
        return static_cast<float>(t < held ? a : a * std::max(0.0, 1 - (t - held) / release));
    };
    switch (voice) {
        case Voice::Bass: {
            Osc saw, sub;
            Svf lp;
            fill(held + 0.05, [&](double t) {
                // The cutoff falls from 1620 Hz towards 220 Hz. set() changes only the
                // coefficients and keeps the filter's state, so it can be called for every sample.
                lp.set(220 + 1400 * std::exp(-t * 14), 1.1);
                const float x = 0.6f * saw.saw(hz) + 0.6f * sub.sine(hz / 2);
                return lp.process(x).low * gate(t, 0.004, 0.05);
            });
            break;
        }
        case Voice::Pad: {
            // Different starting phases and a 0.4% detune either way keep the layers from moving
            // in step: at 440 Hz the saws run at 441.76 and 438.24 Hz and beat about 3.5 times a
            // second.
            Osc a(0.1), b(0.6), c(0.3);
            Svf lp(1500, 0.8);
            fill(held + 0.35, [&](double t) {
                const float x = 0.35f * a.saw(hz * 1.004) + 0.35f * b.saw(hz * 0.996) + 0.4f * c.triangle(hz);
                return lp.process(x).low * gate(t, 0.09, 0.35);
            });
            break;
        }
        case Voice::Pluck: {
            Osc a, b;
            fill(held + 0.25, [&](double t) {
                return (0.7f * a.triangle(hz) + 0.3f * b.sine(hz * 2)) * strike(t, 0.003, 5) * gate(t, 0, 0.25);
            });
            break;
        }
        case Voice::Lead: {
            Osc osc, vib;
            Svf lp(3200, 0.9);
            fill(held + 0.15, [&](double t) {
                // The vibrato oscillator advances even while the depth is 0, so its phase counts
                // from the note's start. At 440 Hz the depth of 0.009 swings the pitch by about 4
                // Hz each way.
                const double depth = t > 0.12 ? 0.009 : 0.0;  // vibrato comes in once the note sits
                const float x = osc.pulse(hz * (1 + depth * vib.sine(5.5)), 0.35);
                return 0.5f * lp.process(x).low * gate(t, 0.01, 0.15);
            });
            break;
        }
        case Voice::Kick: {
            Osc body;
            fill(0.35, [&](double t) {
                // The pitch drops from 155 Hz towards 45 Hz; the drum voices use neither `hz` nor
                // `held`.
                const float tone = body.sine(45 + 110 * std::exp(-t * 32));
                const float click = t < 0.002 ? 0.4f * noise.next() : 0.f;
                return (tone + click) * strike(t, 0.001, 9);
            });
            break;
        }
        case Voice::Snare: {
            Osc tone;
            Svf bp(1900, 0.8);
            fill(0.25, [&](double t) {
                return 0.8f * bp.process(noise.next()).band * strike(t, 0.001, 20) +
                       0.4f * tone.sine(190) * strike(t, 0.001, 30);
            });
            break;
        }
        case Voice::Hat:
        case Voice::OpenHat: {
            Svf hp(7500, 0.7);
            // Length and decay go together: 0.08 s at 55 and 0.4 s at 11 both end at exp(-4.4),
            // about 1% of full level, so the cut is hardly heard. Change one and the other has to
            // follow.
            const double decay = voice == Voice::Hat ? 55 : 11;
            fill(voice == Voice::Hat ? 0.08 : 0.4,
                 [&](double t) { return 0.6f * hp.process(noise.next()).high * strike(t, 0.0005, decay); });
            break;
        }
        case Voice::Shaker: {
            Svf bp(5200, 1.2);
            fill(0.09, [&](double t) { return 0.7f * bp.process(noise.next()).band * strike(t, 0.006, 38); });
            break;
        }
    }
    return out;
}

}  // namespace

size_t song_frames(const Song& song) { return frames_of(song.seconds()); }

namespace {

// A song made a block at a time from its notes, each note made once and kept as 16-bit with
// its own gain: a few megabytes where the whole loop would take several times that.
class SongStream : public ClipStream {
public:
    // length_ is computed from the member song_, since the parameter has been moved from by then;
    // song_ must stay declared before length_.
    SongStream(Song song, float peak) : song_(std::move(song)), peak_(peak), length_(song_frames(song_)) {}

    void prepare() override {
        // A note played again sounds the same, as on a drum machine.
        std::map<std::tuple<int, int, double, float>, size_t> made;
        for (const Track& track : song_.tracks) {
            // Constant-power pan.
            const double angle = (std::clamp(track.pan, -1.f, 1.f) + 1) * kTau / 8;
            // The factor of root two brings the centre back to the track's own gain: pan 0 gives
            // an angle of 45 degrees and 1 on both sides, pan -1 gives 1.414 left and 0 right.
            const float left = track.gain * static_cast<float>(std::cos(angle)) * 1.41421356f;
            const float right = track.gain * static_cast<float>(std::sin(angle)) * 1.41421356f;
            for (const Note& n : track.notes) {
                // The key holds everything that shapes the samples. Track gain and pan are left
                // out because they are applied per placement, so tracks with the same voice can
                // share a sound.
                const auto key = std::make_tuple(static_cast<int>(track.voice), n.pitch, n.length, n.velocity);
                auto found = made.find(key);
                if (found == made.end()) {
                    // The index stored is that of the sound pushed on the next line, so these two
                    // steps must stay together.
                    found = made.emplace(key, sounds_.size()).first;
                    sounds_.push_back(sixteen_bit(play(track.voice, midi_hz(n.pitch), n.length * song_.step_seconds(),
                                                       n.velocity, static_cast<std::uint32_t>(track.voice) + 1)));
                }
                // The modulo keeps every start inside the loop, which mix() relies on when it
                // folds tails. At 96 bpm a sixteenth is 7500 frames, so step 16 starts at frame
                // 120000.
                placed_.push_back({frames_of(n.step * song_.step_seconds()) % std::max<size_t>(length_, 1),
                                   found->second, left, right});
            }
        }
        // Once through, to set the loudest sample at `peak`.
        float loudest = 0;
        for (size_t from = 0; from < length_; from += AudioClip::kBlockFrames) {
            mix(from, std::min(AudioClip::kBlockFrames, length_ - from));
            for (float v : block_) loudest = std::max(loudest, std::abs(v));
        }
        // A silent or empty song gets scale 0 instead of a division by zero.
        scale_ = loudest > 0 ? peak_ / loudest : 0.f;
    }

    void fill(size_t from, size_t count, std::int16_t* out) override {
        mix(from, count);
        for (size_t i = 0; i < block_.size(); ++i) out[i] = AudioClip::to_pcm(block_[i] * scale_);
    }

private:
    struct Sound {
        std::vector<std::int16_t> pcm;
        float gain;  // back to the note's own level
    };
    struct Placed {
        size_t at;  // its first frame
        size_t sound;
        float left, right;
    };

    static Sound sixteen_bit(const std::vector<float>& s) {
        float m = 0;
        for (float v : s) m = std::max(m, std::abs(v));
        // Each sound is stored at full 16-bit range, so quiet notes keep their resolution; a
        // silent one takes gain 1 to avoid dividing by zero.
        Sound out{std::vector<std::int16_t>(s.size()), m > 0 ? m : 1.f};
        for (size_t i = 0; i < s.size(); ++i) out.pcm[i] = AudioClip::to_pcm(s[i] / out.gain);
        return out;
    }

    // Sums frames [from, from + count) of the loop into block_ (stereo).
    void mix(size_t from, size_t count) {
        block_.assign(count * 2, 0.f);
        for (const Placed& p : placed_) {
            const Sound& sound = sounds_[p.sound];
            const float left = p.left * sound.gain, right = p.right * sound.gain;
            const size_t end = p.at + sound.pcm.size();
            // The tail rings on into the loop's start: each time round the loop is a copy.
            for (size_t round = 0; round < end; round += length_) {
                // In a loop of 1000 frames, a 300-frame note at 900 ends at 1200. For a block from
                // 0, round 1000 gives lo 1000 and hi 1200, so the last 200 frames land on frames 0
                // to 199. Where note and block don't meet, lo is not below hi and nothing is
                // added.
                const size_t lo = std::max(round + from, p.at), hi = std::min(round + from + count, end);
                for (size_t f = lo; f < hi; ++f) {
                    const float s = AudioClip::from_pcm(sound.pcm[f - p.at]);
                    block_[(f - round - from) * 2] += left * s;
                    block_[(f - round - from) * 2 + 1] += right * s;
                }
            }
        }
    }

    Song song_;
    float peak_;
    size_t length_;
    std::vector<Sound> sounds_;
    std::vector<Placed> placed_;
    std::vector<float> block_;
    float scale_ = 0;
};

}  // namespace

std::shared_ptr<AudioClip> song_clip(std::string name, Song song, float peak) {
    // Counted before the song is moved into the stream; inside the call below, the order of
    // evaluating the arguments is not fixed.
    const size_t frames = song_frames(song);
    return AudioClip::streamed(std::move(name), kRate, 2, frames, std::make_unique<SongStream>(std::move(song), peak));
}

}  // namespace engine::synth
