/*
 * Checks that an opened SDL device pulls sound from the mixer by itself, by watching a playing
 * clip's position move.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"

namespace {

// SDL's dummy driver runs the callback thread with no sound card, as on a build machine.
TEST(SdlAudioDevice, PullsFromTheMixerOnItsOwnThread) {
    // Set before the device is opened, because SDL reads it when audio starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = engine::open_sdl_audio_device(8000, 256);
    ASSERT_TRUE(device) << "SDL could not open its dummy audio driver";
    EXPECT_STREQ(device->name(), "sdl");

    auto clip = std::make_shared<engine::AudioClip>();
    clip->sample_rate = 8000;
    clip->set_samples(std::vector<float>(8000 * 10, 0.1f));
    engine::Mixer mixer(std::move(device));
    mixer.play(1, clip);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The position moves on another thread, so it is polled; the deadline turns a stuck device
    // into a failure instead of a hang.
    while (mixer.main_position(1) == 0 && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(mixer.main_position(1), 0);
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
