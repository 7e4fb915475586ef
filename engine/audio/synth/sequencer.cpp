#include "engine/audio/synth/sequencer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <thread>
#include <tuple>

#include "engine/audio/synth/dsp.h"
#include "engine/platform/target.h"
#include "engine/platform/threads.h"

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
    // length_ is computed from the member song_, since the parameter has been moved from by then;
    // song_ must stay declared before length_.
    SongStream(Song song, float peak) : song_(std::move(song)), peak_(peak), length_(song_frames(song_)) {}

    // The rest of the preparation at once. The music cannot start before its level is known,
    // and the passes make every note of the song: they are shared among a few threads.
    void prepare() override {
        place();
        on_threads([&](unsigned k, unsigned parts) {
            for (size_t i = next_sound_ + k; i < distinct_.size(); i += parts) sounds_[i] = Sound::of(distinct_[i]);
        });
        next_sound_ = distinct_.size();
        std::vector<float> loudest(kMaxThreads, loudest_);
        on_threads([&](unsigned k, unsigned parts) {
            Made made;
            for (size_t b = next_block_ + k; b < blocks(); b += parts) loudest[k] = std::max(loudest[k], loudest_of_block(b, made));
        });
        next_block_ = blocks();
        loudest_ = *std::max_element(loudest.begin(), loudest.end());
        finish();
    }

    // One distinct note, or one block of the pass that finds the loudest sample.
    bool prepare_part() override {
        place();
        if (next_sound_ < distinct_.size()) {
            sounds_[next_sound_] = Sound::of(distinct_[next_sound_]);
            ++next_sound_;
        } else if (next_block_ < blocks()) {
            loudest_ = std::max(loudest_, loudest_of_block(next_block_++, made_));
        }
        if (next_sound_ < distinct_.size() || next_block_ < blocks()) return false;
        finish();
        return true;
    }

    void fill(size_t from, size_t count, std::int16_t* out) override {
        mix(from, count, made_);
        for (size_t i = 0; i < made_.block.size(); ++i) out[i] = AudioClip::to_pcm(made_.block[i] * scale_);
    }

private:
    static constexpr size_t kBookmarkFrames = 1024;

    struct Sound {
        std::vector<NoteVoice> bookmarks;  // the voice at every kBookmarkFrames of the note
        size_t frames = 0;
        float gain = 1;  // its loudest sample: the 16-bit copy is at full scale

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
    struct Made {
        std::vector<float> block;  // stereo
        std::vector<float> note;   // one note's part of the block
    };
    struct Placed {
        size_t at;  // its first frame
        size_t sound;
        float left, right;
    };

    // The song's notes on the loop, each distinct note once in distinct_ (first call only).
    void place() {
        if (placed_done_) return;
        placed_done_ = true;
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
                    found = made.emplace(key, distinct_.size()).first;
                    distinct_.emplace_back(track.voice, midi_hz(n.pitch), n.length * song_.step_seconds(), n.velocity,
                                           static_cast<std::uint32_t>(track.voice) + 1);
                }
                placed_.push_back({frames_of(n.step * song_.step_seconds()) % std::max<size_t>(length_, 1),
                                   found->second, left, right});
            }
        }
        sounds_.resize(distinct_.size());
    }

    size_t blocks() const { return (length_ + AudioClip::kBlockFrames - 1) / AudioClip::kBlockFrames; }

    float loudest_of_block(size_t b, Made& made) const {
        const size_t from = b * AudioClip::kBlockFrames;
        mix(from, std::min(AudioClip::kBlockFrames, length_ - from), made);
        float m = 0;
        for (float v : made.block) m = std::max(m, std::abs(v));
        return m;
    }

    // The loudest sample set at `peak`; the notes' first voices are no longer needed.
    void finish() {
        scale_ = loudest_ > 0 ? peak_ / loudest_ : 0.f;
        distinct_ = {};
    }

    static constexpr unsigned kMaxThreads = 4;
    // Runs work(k, parts) for k from 0 to parts - 1, each on a thread of its own (this one
    // among them), one for each core the process may use, and each at this thread's priority:
    // the clip worker's lower one, which the frame goes before.
    template <class Work>
    static void on_threads(Work&& work) {
        const unsigned parts = platform::kThreads ? std::clamp(platform::usable_cores(), 1u, kMaxThreads) : 1u;
        const int niceness = platform::thread_niceness();
        std::vector<std::thread> helpers;
        for (unsigned k = 1; k < parts; ++k)
            // An init-capture: where there are no threads, parts is a constant and a plain
            // capture of it is one the web build's compiler warns of.
            helpers.emplace_back([&work, k, n = parts, niceness] {
                platform::set_thread_niceness(niceness);
                work(k, n);
            });
        work(0u, parts);
        for (std::thread& t : helpers) t.join();
    }

    // Sums frames [from, from + count) of the loop into made.block, note by note in the song's
    // order, so every frame adds up exactly as it always has.
    void mix(size_t from, size_t count, Made& made) const {
        std::vector<float>& block = made.block;
        std::vector<float>& note = made.note;
        block.assign(count * 2, 0.f);
        for (const Placed& p : placed_) {
            const Sound& sound = sounds_[p.sound];
            const float left = p.left * sound.gain, right = p.right * sound.gain;
            const size_t end = p.at + sound.frames;
            // The tail rings on into the loop's start: each time round the loop is a copy.
            for (size_t round = 0; round < end; round += length_) {
                const size_t lo = std::max(round + from, p.at), hi = std::min(round + from + count, end);
                if (lo >= hi) continue;
                note.resize(hi - lo);
                sound.at(lo - p.at).render(note.data(), hi - lo);
                float* out = &block[(lo - round - from) * 2];
                for (size_t i = 0; i < hi - lo; ++i) {
                    // As the note's 16-bit copy holds it.
                    const float s = AudioClip::from_pcm(AudioClip::to_pcm(note[i] / sound.gain));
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
    Made made_;  // fill's, and prepare_part's
    float scale_ = 0;
    // How far the preparation is: the notes placed, the distinct notes made, the blocks of the
    // loudness pass gone through and the loudest sample in them.
    bool placed_done_ = false;
    std::vector<NoteVoice> distinct_;
    size_t next_sound_ = 0, next_block_ = 0;
    float loudest_ = 0;
};

}  // namespace

std::shared_ptr<AudioClip> song_clip(std::string name, Song song, float peak) {
    // Counted before the song is moved into the stream; inside the call below, the order of
    // evaluating the arguments is not fixed.
    const size_t frames = song_frames(song);
    return AudioClip::streamed(std::move(name), kRate, 2, frames, std::make_unique<SongStream>(std::move(song), peak));
}

}  // namespace engine::synth
