#include "engine/audio/synth/sequencer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/audio/synth/dsp.h"

namespace engine::synth {

size_t song_frames(const Song& song) { return frames_of(song.seconds()); }

namespace {

// A song made a block at a time from its notes, each note synthesised as it sounds. A note is
// heard as a 16-bit copy of itself at its own loudest level, so a distinct note is run once
// ahead to learn that level, keeping bookmarks of its voice along the way: a block then starts
// each of its notes from the bookmark just before it rather than from the note's start. A
// bookmark every 1024 frames keeps about 6 KB a second of distinct notes, where their samples
// took 96 KB, and a block reads the same whatever was read before it.
class SongStream : public ClipStream {
public:
    SongStream(Song song, float peak) : song_(std::move(song)), peak_(peak), length_(song_frames(song_)) {}

    void prepare() override {
        // A note played again sounds the same, as on a drum machine.
        std::map<std::tuple<int, int, double, float>, size_t> made;
        for (const Track& track : song_.tracks) {
            // Constant-power pan.
            const double angle = (std::clamp(track.pan, -1.f, 1.f) + 1) * kTau / 8;
            const float left = track.gain * static_cast<float>(std::cos(angle)) * 1.41421356f;
            const float right = track.gain * static_cast<float>(std::sin(angle)) * 1.41421356f;
            for (const Note& n : track.notes) {
                const auto key = std::make_tuple(static_cast<int>(track.voice), n.pitch, n.length, n.velocity);
                auto found = made.find(key);
                if (found == made.end()) {
                    found = made.emplace(key, sounds_.size()).first;
                    sounds_.push_back(Sound::of(NoteVoice(track.voice, midi_hz(n.pitch), n.length * song_.step_seconds(),
                                                          n.velocity, static_cast<std::uint32_t>(track.voice) + 1)));
                }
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
        scale_ = loudest > 0 ? peak_ / loudest : 0.f;
    }

    void fill(size_t from, size_t count, std::int16_t* out) override {
        mix(from, count);
        for (size_t i = 0; i < block_.size(); ++i) out[i] = AudioClip::to_pcm(block_[i] * scale_);
    }

private:
    static constexpr size_t kBookmarkFrames = 1024;

    struct Sound {
        std::vector<NoteVoice> bookmarks;  // the voice at every kBookmarkFrames of the note
        size_t frames;
        float gain;  // its loudest sample: the 16-bit copy is at full scale

        static Sound of(NoteVoice voice) {
            Sound s{{}, voice.frames(), 0};
            s.bookmarks.reserve(s.frames / kBookmarkFrames + 1);
            float m = 0, made[kBookmarkFrames];
            while (voice.position() < s.frames) {
                s.bookmarks.push_back(voice);
                const size_t n = voice.render(made, kBookmarkFrames);
                for (size_t i = 0; i < n; ++i) m = std::max(m, std::abs(made[i]));
            }
            s.gain = m > 0 ? m : 1.f;
            return s;
        }
        NoteVoice at(size_t frame) const {
            NoteVoice v = bookmarks[frame / kBookmarkFrames];
            v.skip_to(frame);
            return v;
        }
    };
    struct Placed {
        size_t at;  // its first frame
        size_t sound;
        float left, right;
    };

    // Sums frames [from, from + count) of the loop into block_ (stereo), note by note in the
    // song's order, so every frame adds up exactly as it always has.
    void mix(size_t from, size_t count) {
        block_.assign(count * 2, 0.f);
        for (const Placed& p : placed_) {
            const Sound& sound = sounds_[p.sound];
            const float left = p.left * sound.gain, right = p.right * sound.gain;
            const size_t end = p.at + sound.frames;
            // The tail rings on into the loop's start: each time round the loop is a copy.
            for (size_t round = 0; round < end; round += length_) {
                const size_t lo = std::max(round + from, p.at), hi = std::min(round + from + count, end);
                if (lo >= hi) continue;
                note_.resize(hi - lo);
                sound.at(lo - p.at).render(note_.data(), hi - lo);
                float* out = &block_[(lo - round - from) * 2];
                for (size_t i = 0; i < hi - lo; ++i) {
                    // As the note's 16-bit copy holds it.
                    const float s = AudioClip::from_pcm(AudioClip::to_pcm(note_[i] / sound.gain));
                    out[i * 2] += left * s;
                    out[i * 2 + 1] += right * s;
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
    std::vector<float> note_;  // one note's part of the block
    float scale_ = 0;
};

}  // namespace

std::shared_ptr<AudioClip> song_clip(std::string name, Song song, float peak) {
    const size_t frames = song_frames(song);
    return AudioClip::streamed(std::move(name), kRate, 2, frames, std::make_unique<SongStream>(std::move(song), peak));
}

}  // namespace engine::synth
