// The sound card through SDL2: its callback thread pulls stereo float frames from the mixer.
#include <SDL.h>

#include <atomic>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/platform/log.h"

namespace engine {

namespace {
class SdlAudioDevice : public AudioDevice {
public:
    ~SdlAudioDevice() override {
        if (id_) SDL_CloseAudioDevice(id_);  // waits for a running callback
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Opened paused: the callback runs only after start().
    std::string open(int sample_rate, int buffer_frames) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("no audio system: ") + SDL_GetError();
        subsystem_ = true;
        SDL_AudioSpec want{};
        want.freq = sample_rate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = static_cast<Uint16>(buffer_frames);
        want.callback = &SdlAudioDevice::callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to what the card takes
        if (id_ == 0) return std::string("no output device: ") + SDL_GetError();
        rate_ = have.freq;
        return {};
    }

    const char* name() const override { return "sdl"; }
    bool renders() const override { return true; }
    void start(Mixer& mixer) override {
        mixer_.store(&mixer);
        SDL_PauseAudioDevice(id_, 0);
    }
    void end_frame(Mixer&, float) override {}  // the card's own clock moves playback on

private:
    static void callback(void* self, Uint8* stream, int bytes) {
        auto* dev = static_cast<SdlAudioDevice*>(self);
        const int frames = bytes / static_cast<int>(2 * sizeof(float));
        if (Mixer* m = dev->mixer_.load()) m->mix(reinterpret_cast<float*>(stream), frames, dev->rate_);
        else SDL_memset(stream, 0, static_cast<size_t>(bytes));
    }

    SDL_AudioDeviceID id_ = 0;
    bool subsystem_ = false;
    int rate_ = 48000;
    std::atomic<Mixer*> mixer_{nullptr};
};
}  // namespace

std::unique_ptr<AudioDevice> open_sdl_audio_device(int sample_rate, int buffer_frames) {
    auto dev = std::make_unique<SdlAudioDevice>();
    if (std::string err = dev->open(sample_rate, buffer_frames); !err.empty()) {
        log::warning("audio: " + err + "; playing without sound");
        return nullptr;
    }
    return dev;
}

}  // namespace engine
