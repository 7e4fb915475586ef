#pragma once
// Where the mixer's output goes. A device with its own clock (the sound card) pulls samples
// from the mixer on its thread; the null device has none and moves playback on by each
// frame's real time, so sounds end when they would have ended on a speaker.
#include <memory>

namespace engine {

class Mixer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual const char* name() const = 0;
    // Plays what it mixes, so clips must be rendered for it (the null device only keeps time).
    virtual bool renders() const { return false; }
    // The mixer is ready: start pulling from it.
    virtual void start(Mixer& mixer) = 0;
    // After every frame on the main thread, with the frame's unscaled time.
    virtual void end_frame(Mixer& mixer, float unscaled_dt) = 0;
};

class NullAudioDevice : public AudioDevice {
public:
    const char* name() const override { return "null"; }
    void start(Mixer&) override {}
    void end_frame(Mixer& mixer, float unscaled_dt) override;
};

// The default output through SDL2, stereo float. Null (with the reason in the log) when no
// device opens; the caller then keeps the null device.
std::unique_ptr<AudioDevice> open_sdl_audio_device(int sample_rate = 48000, int buffer_frames = 1024);

}  // namespace engine
