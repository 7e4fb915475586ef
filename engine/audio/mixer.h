#pragma once
// Plays clips for audio sources. Voices live here, not in the sources, because the device
// thread mixes them: every call locks. A source is known by a key (its object id); it has one
// main voice (play) and any number of one-shot voices over it (play_one_shot).
//
// Playback runs in real time, not game time: a sound goes on through a time scale of 0 (the
// pause panel) and stops only for the listener pause. The sum goes through the master
// limiter (engine/audio/limiter.h), so it never clips.
#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/clip_worker.h"
#include "engine/audio/limiter.h"
#include "engine/core/engine.h"

namespace engine {

class Mixer : public Module {
public:
    // Without a device, the null device.
    explicit Mixer(std::unique_ptr<AudioDevice> device = nullptr);
    ~Mixer() override;

    // Also follows the window: silent while the player's attention is elsewhere (platform gain).
    void end_frame(Engine& engine) override;

    // The output's own levels, apart from the listener volume the scripts write: the player's
    // music and effects volumes (0..1, as amplitude), and the platform's gain.
    enum class Channel { Effects, Music };
    void set_channel_volume(Channel channel, float volume);
    float channel_volume(Channel channel) const;
    float platform_gain() const { return platform_gain_; }
    // The running engine's mixer, or null.
    static Mixer* current();
    AudioDevice& device() { return *device_; }

    // Opens the sound card on a worker thread; the null device keeps time until it is there
    // (taken at the end of the first frame after it opened). A null result keeps the null
    // device. Clips asked for are rendered in the background from now on.
    void open_device_async(std::function<std::unique_ptr<AudioDevice>()> open);
    // Whether that opening has ended, with a device or without; settle_device() waits for it.
    bool device_settled() const { return !opening_.valid(); }
    void settle_device();
    // Replaces the device at once (main thread).
    void attach_device(std::unique_ptr<AudioDevice> device);
    // Renders a deferred clip on the worker when a sound card is (or is being) attached; a
    // silent run never renders. play() asks for its clips itself, ahead of those prepared for
    // later.
    void prepare(const std::shared_ptr<const AudioClip>& clip, bool urgent = false);
    void wait_for_clips();

    struct SourceSettings {
        float volume = 1;
        float gain = 1;   // a script's own level on top of the volume
        float pitch = 1;  // playback rate
        bool mute = false;
        bool loop = false;  // the main voice starts again at its end
        bool ignore_listener_volume = false;
        bool music = false;  // on the music's channel, else the effects'
    };
    void set_source(std::uint64_t source, const SourceSettings& settings);
    // The main voice starts the clip from its beginning, replacing the one before.
    void play(std::uint64_t source, std::shared_ptr<const AudioClip> clip);
    void play_one_shot(std::uint64_t source, std::shared_ptr<const AudioClip> clip, float volume_scale);
    void stop(std::uint64_t source);            // every voice of the source
    void forget(std::uint64_t source);          // stop, and drop its settings
    bool playing(std::uint64_t source) const;   // any voice of the source, muted or not
    double main_position(std::uint64_t source) const;  // seconds into the main voice; 0 when none
    size_t voice_count() const;

    // Moves every voice on without producing sound (the null device).
    void advance(double seconds);
    // Fills `frames` stereo frames at `sample_rate`, moving the voices on by as much. A clip
    // not yet rendered plays as silence for as long as it lasts.
    void mix(float* out, int frames, int sample_rate);

private:
    struct Voice {
        std::uint64_t source;
        std::shared_ptr<const AudioClip> clip;
        double position;  // in the clip's frames
        float volume_scale;
        bool main;
    };
    // Moves one voice on; false when it has ended.
    bool step(Voice& v, double frames, const SourceSettings& s) const;
    void make_streamed_blocks(int frames, int sample_rate);
    const SourceSettings& settings_of(std::uint64_t source) const;
    void add_voice(Voice v);

    std::atomic<float> music_volume_{1}, effects_volume_{1}, platform_gain_{1};
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::map<std::uint64_t, SourceSettings> sources_;
    Limiter limiter_;  // device thread only
    int limiter_rate_ = 0;
    struct Ahead {
        std::shared_ptr<const AudioClip> clip;
        size_t from, count;
    };
    std::vector<Ahead> ahead_;  // device thread only
    std::unique_ptr<ClipWorker> worker_;  // made when sound is wanted
    std::future<std::unique_ptr<AudioDevice>> opening_;
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace engine
