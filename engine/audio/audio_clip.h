#pragma once
// A sound in memory: 16-bit samples, mono or stereo (interleaved), at a sample rate. Half the
// room of floats, and the same to the ear: the game's clips are made at a healthy level, so
// their quietest tails still sit far above the 16-bit noise floor.
//
// A clip made in code may be rendered later, the first time its samples are needed: its length
// is known at once, so a run without a sound card (headless, tests) never renders it, and the
// window renders the long ones on a worker thread instead of in the first frame.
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

struct AudioClip {
    std::string name;
    int sample_rate = 22050;
    int channels = 1;  // 1 or 2
    std::vector<std::int16_t> pcm;

    static std::int16_t to_pcm(float sample);  // -1..1, clamped
    static float from_pcm(std::int16_t sample) { return static_cast<float>(sample) * (1.f / 32768); }
    float sample(size_t frame, int channel) const { return from_pcm(pcm[frame * channels + channel]); }
    void set_samples(std::span<const float> samples);

    // Fills `pcm` with the clip's frames (it comes zeroed, at the declared length); called once,
    // on any thread.
    using Render = std::function<void(AudioClip&)>;
    static std::shared_ptr<AudioClip> deferred(std::string name, int sample_rate, int channels, size_t frames,
                                               Render render);

    size_t frames() const;
    double length() const { return sample_rate > 0 ? static_cast<double>(frames()) / sample_rate : 0; }
    // The samples may be read: always for a clip made from samples.
    bool ready() const { return !render_ || rendered_.load(std::memory_order_acquire); }
    // Renders a deferred clip now if it is not yet; a second caller waits for the first.
    void render();

private:
    Render render_;
    size_t declared_frames_ = 0;
    std::atomic<bool> rendered_{false};
    std::mutex render_mutex_;
};

// Clips made in code, added under their names (audio/clip_names.h lists them).
void ensure_builtin_clips(Assets& assets);

template <>
struct AssetKind<AudioClip> {
    static constexpr const char* name = "audio clip";
    static void ensure_builtins(Assets& shared) { ensure_builtin_clips(shared); }
};

}  // namespace engine
