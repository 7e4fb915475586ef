#pragma once
// A sound: 16-bit samples, mono or stereo (interleaved), at a sample rate. Half the room of
// floats, and the same to the ear: the game's clips are made at a healthy level, so their
// quietest tails still sit far above the 16-bit noise floor.
//
// A clip made in code may be rendered later, the first time its samples are needed: its length
// is known at once, so a run without a sound card (headless, tests) never renders it, and the
// window renders the long ones on a worker thread instead of in the first frame. A streamed
// clip (the music loops) is never held whole: its frames are made a block at a time as they are
// read, and only the last few blocks are kept.
#include <algorithm>
#include <array>
#include <cmath>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/core/asset_codec.h"

namespace engine {

// Makes a streamed clip's frames on demand.
class ClipStream {
public:
    virtual ~ClipStream() = default;
    // Called once, on any thread, before the first block: makes what prepare_part() has not.
    virtual void prepare() = 0;
    // A short part of the preparation (a loop without threads spreads it over frames); true
    // once it is all done.
    virtual bool prepare_part() {
        prepare();
        return true;
    }
    // Fills frames [from, from + count) of the clip, interleaved.
    virtual void fill(size_t from, size_t count, std::int16_t* out) = 0;
};

struct AudioClip {
    std::string name;
    int sample_rate = 22050;
    int channels = 1;  // 1 or 2
    std::vector<std::int16_t> pcm;  // empty for a streamed clip

    // -1..1, clamped, rounded half away from zero as std::round does; inline and without the
    // library call, since the music makes every sample of its notes through it.
    static std::int16_t to_pcm(float sample) {
        if (std::isnan(sample)) return 0;  // a broken sound is silence, not noise
        const float v = std::clamp(sample, -1.f, 1.f) * 32768.f;
        const float whole = static_cast<float>(static_cast<int>(v));  // towards zero; v - whole is exact
        const float away = static_cast<float>(std::abs(v - whole) >= 0.5f);  // no branch to mispredict
        const float rounded = whole + std::copysign(away, v);
        return static_cast<std::int16_t>(std::min(rounded, 32767.f));
    }
    static float from_pcm(std::int16_t sample) { return static_cast<float>(sample) * (1.f / 32768); }
    float sample(size_t frame, int channel) const { return Reader(*this).sample(frame, channel); }
    void set_samples(std::span<const float> samples);

    // Fills `pcm` with the clip's frames (it comes zeroed, at the declared length); called once,
    // on any thread.
    using Render = std::function<void(AudioClip&)>;
    static std::shared_ptr<AudioClip> deferred(std::string name, int sample_rate, int channels, size_t frames,
                                               Render render);
    static std::shared_ptr<AudioClip> streamed(std::string name, int sample_rate, int channels, size_t frames,
                                               std::unique_ptr<ClipStream> stream);

    size_t frames() const;
    double length() const { return sample_rate > 0 ? static_cast<double>(frames()) / sample_rate : 0; }
    // The samples may be read: always for a clip made from samples.
    bool ready() const { return (!render_ && !stream_) || rendered_.load(std::memory_order_acquire); }
    // Renders a deferred clip (or prepares a streamed one) now if it is not yet; a second caller
    // waits for the first.
    void render();
    // A part of that (a streamed clip's preparation goes a part at a time, a deferred clip's
    // rendering is one part); true once the clip is ready.
    bool render_part();
    bool streamed() const { return stream_ != nullptr; }
    // Makes the blocks of a prepared streamed clip that hold frames [from, from + count) now, up
    // to its end, so that readers find them made: the mixer calls it before it mixes its voices.
    void make_ahead(size_t from, size_t count) const;

    static constexpr size_t kBlockFrames = 4096;

private:
    struct Block {
        size_t index = SIZE_MAX;
        std::vector<std::int16_t> pcm;
    };

public:
    // Reads samples in the order they are played: a streamed clip's block is looked up once as
    // the reader enters it, not under a lock for every sample (a voice reads four a frame).
    class Reader {
    public:
        explicit Reader(const AudioClip& clip) : clip_(clip) {}
        float sample(size_t frame, int channel);

    private:
        const AudioClip& clip_;
        std::shared_ptr<const Block> block_;  // kept whole while read, whatever the clip reuses
    };

private:
    static std::shared_ptr<AudioClip> declared(std::string name, int sample_rate, int channels, size_t frames);
    std::shared_ptr<const Block> block_at(size_t index) const;

    Render render_;
    size_t declared_frames_ = 0;
    std::atomic<bool> rendered_{false};
    std::mutex render_mutex_;

    // A streamed clip's recent blocks: enough for two voices, each reading across a block's edge.
    std::unique_ptr<ClipStream> stream_;
    mutable std::mutex blocks_mutex_;
    mutable std::array<std::shared_ptr<const Block>, 4> blocks_;
    mutable size_t next_block_ = 0;
};

// Clips made in code, added under their names (audio/clip_names.h lists them).
void ensure_builtin_clips(Assets& assets);

template <>
struct AssetKind<AudioClip> {
    static constexpr const char* name = "audio clip";
    static void ensure_builtins(Assets& shared) { ensure_builtin_clips(shared); }
};

}  // namespace engine
