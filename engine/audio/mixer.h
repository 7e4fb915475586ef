#pragma once
// Plays clips for audio sources. A source is known by a key (its object id); it has one main
// voice (play) and any number of one-shot voices over it (play_one_shot).
//
// Two sides, so the sound card's thread never waits for the game's: the game's calls go to the
// card as requests in order (engine/audio/hand_off.h), and the voices the card plays are its
// own. What the game asks back (playing, positions) is answered from the game side's mirror of
// the voices, which follows the card's latest account of where they are.
//
// Playback runs in real time, not game time: a sound goes on through a time scale of 0 (the
// pause panel) and stops only for the listener pause. The sum goes through the master
// limiter (engine/audio/limiter.h), so it never clips.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/clip_worker.h"
#include "engine/audio/hand_off.h"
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

    // Sound is wanted: clips asked for are gathered, and `open` opens the card at
    // settle_device(), on the thread that calls it (the main one: the window's loop once its
    // first frame is on screen, so that frame waits for neither), where they start rendering in
    // the background. The null device keeps time until then, and for good when `open` gives
    // none: then nothing renders.
    void open_device_later(std::function<std::unique_ptr<AudioDevice>()> open);
    void settle_device();
    // Replaces the device at once (main thread); a null one keeps the device there is.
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
        float pan = 0;       // -1 left .. 1 right, at constant power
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

    // The card's side: the requests so far are taken first (those of a moment when the game
    // side is sending wait for the next call), and the voices' account is given after.
    // Moves every voice on without producing sound (the null device, on the main thread).
    void advance(double seconds);
    // Fills `frames` stereo frames at `sample_rate`, moving the voices on by as much. A clip
    // not yet rendered plays as silence for as long as it lasts.
    void mix(float* out, int frames, int sample_rate);

private:
    struct Voice {
        std::uint64_t id;  // in the order voices start
        std::uint64_t source;
        std::shared_ptr<const AudioClip> clip;
        double position;  // in the clip's frames
        float volume_scale;
        bool main;
    };
    // The card's side: touched only by the thread that mixes (or advances).
    struct Playback {
        std::vector<Voice> voices;
        std::map<std::uint64_t, SourceSettings> sources;
        float music = 1, effects = 1, platform = 1;
        std::uint64_t applied = 0;  // the last request applied
        Limiter limiter;
        int limiter_rate = 0;
    };
    // The requests, each numbered in the order sent (engine/audio/mixer.cpp).
    struct SetSource;
    struct Start;
    struct Stop;
    struct SetLevel;
    struct Request;
    // The card's account: the last request it applied and where its voices are, by id.
    struct Account {
        std::uint64_t applied = 0;
        std::vector<std::pair<std::uint64_t, double>> positions;
    };
    // The game side's mirror of a voice.
    struct Heard {
        std::uint64_t id, source;
        std::shared_ptr<const AudioClip> clip;
        double position;
        bool main;
        std::uint64_t sent;  // the request that started it
    };

    // Game side, under game_mutex_.
    template <class What>
    std::uint64_t send(What what);
    void add_voice(std::uint64_t source, std::shared_ptr<const AudioClip> clip, float volume_scale, bool main);
    void stop_source(std::uint64_t source, bool forget);
    void set_level(std::atomic<float>& mine, float Playback::*theirs, float value);
    void follow_account() const;
    // Card side.
    void take_requests();
    void give_account();
    // Moves one voice on; false when it has ended.
    bool step(Voice& v, double frames, const SourceSettings& s) const;
    void make_streamed_blocks(int frames, int sample_rate);
    const SourceSettings& settings_of(std::uint64_t source) const;

    // Game side: what its getters answer, and the mirror. The card never takes game_mutex_.
    std::atomic<float> music_volume_{1}, effects_volume_{1}, platform_gain_{1};
    mutable std::mutex game_mutex_;
    mutable std::vector<Heard> heard_;  // in the order they started
    std::uint64_t last_serial_ = 0, last_voice_ = 0;
    HandOff<Request> requests_;
    Latest<Account> account_;

    Playback playback_;
    std::vector<Request> inbox_;  // card side

    std::unique_ptr<ClipWorker> worker_;  // made when sound is wanted
    std::function<std::unique_ptr<AudioDevice>()> opener_;
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace engine
