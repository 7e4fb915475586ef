#pragma once
// Plays clips for audio sources. Voices live here, not in the sources, because the device
// thread mixes them: every call locks. A source is known by a key (its object id); it has one
// main voice (play) and any number of one-shot voices over it (play_one_shot).
//
// Playback runs in real time, not game time: a sound goes on through a time scale of 0 (the
// pause panel) and stops only for the listener pause.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"

namespace engine {

class Mixer : public Module {
public:
    // Without a device, the null device. Resets the listener to full volume, not paused.
    explicit Mixer(std::unique_ptr<AudioDevice> device = nullptr);
    ~Mixer() override;

    void end_frame(Engine& engine) override;
    // The running engine's mixer, or null.
    static Mixer* current();
    AudioDevice& device() { return *device_; }

    struct SourceSettings {
        float volume = 1;
        bool mute = false;
        bool loop = false;  // the main voice starts again at its end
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
    // Fills `frames` stereo frames at `sample_rate`, moving the voices on by as much.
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
    const SourceSettings& settings_of(std::uint64_t source) const;

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::map<std::uint64_t, SourceSettings> sources_;
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace engine
