#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/limiter.h"
#include "engine/audio/mixer.h"
#include "engine/time/clock.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;

// A clip of constant samples, so mixed output shows the gain directly.
std::shared_ptr<AudioClip> constant_clip(double seconds, float value = 0.5f, int rate = 1000) {
    // The default 1000 Hz equals the rate mixed_level() asks for, so those mixes read one clip
    // frame per output frame. 0.5 s makes 500 samples.
    auto c = std::make_shared<AudioClip>();
    c->name = "constant";
    c->sample_rate = rate;
    c->set_samples(std::vector<float>(static_cast<size_t>(seconds * rate), value));
    return c;
}

class AudioTest : public test_support::EngineFixture {
protected:
    AudioTest() : obj(scene().create_object("Dog")), source(obj.add_component<AudioSource>()) {}
    // Advances the frame loop by `seconds` of real time in 0.1 s frames.
    void run(double seconds) {
        // Rounds to the nearest frame, because truncating a product that lands just under a whole
        // number would lose one.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 10)); ++i) eng.run_frame(0.1f);
    }
    // The mixed level before the master's headroom (quiet sounds pass the limiter untouched).
    float mixed_level() {
        // Four stereo frames at 1000 Hz, of which only the first left sample is read. Each call
        // also moves the playing voices on by 4 ms, which position checks after it must allow for.
        float out[2 * 4];
        mixer->mix(out, 4, 1000);
        return out[0] / engine::Limiter::kHeadroom;
    }

    // Must stay declared before source: members are initialised in declaration order, and source
    // is added to obj.
    engine::GameObject& obj;
    AudioSource& source;
};

TEST_F(AudioTest, PlayingFollowsTheClipLengthInRealTimeWhateverTheTimeScale) {
    source.clip = constant_clip(0.5);
    engine::Time::set_scale(0);  // a paused game does not stop its sounds
    source.play();
    EXPECT_TRUE(source.is_playing());
    run(0.4);
    EXPECT_TRUE(source.is_playing());
    // 0.6 s in total, past the clip's 0.5 s end.
    run(0.2);
    EXPECT_FALSE(source.is_playing());

    source.set_loop(true);
    source.play();
    // Four times the clip's length, so only looping can keep it playing.
    run(2);
    EXPECT_TRUE(source.is_playing());
    source.stop();
    EXPECT_FALSE(source.is_playing());
    engine::Time::set_scale(1);
}

TEST_F(AudioTest, AOneShotCountsAsPlayingAndStopEndsEverything) {
    source.play_one_shot(constant_clip(0.3));
    EXPECT_TRUE(source.is_playing());
    run(0.4);
    EXPECT_FALSE(source.is_playing());

    source.clip = constant_clip(1);
    source.play();
    source.play_one_shot(constant_clip(1));
    EXPECT_EQ(mixer->voice_count(), 2u);
    source.play();  // restarts its own clip, leaves the one-shot
    EXPECT_EQ(mixer->voice_count(), 2u);
    source.stop();
    EXPECT_EQ(mixer->voice_count(), 0u);
}

TEST_F(AudioTest, ListenerPauseHoldsEverySoundWhereItIs) {
    source.clip = constant_clip(0.5);
    source.play();
    run(0.2);
    AudioListener::set_paused(true);
    run(1);
    EXPECT_TRUE(source.is_playing());
    // Still at 0.2 s: the second spent paused did not count. The 0.4 s after resuming then carries
    // it past 0.5 s.
    EXPECT_NEAR(mixer->main_position(source.id()), 0.2, 1e-3);
    EXPECT_EQ(mixed_level(), 0.f);
    AudioListener::set_paused(false);
    run(0.4);
    EXPECT_FALSE(source.is_playing());
}

TEST_F(AudioTest, OutputIsListenerVolumeTimesSourceVolumeAndMuteSilences) {
    source.clip = constant_clip(10, 0.5f);
    source.play();
    EXPECT_FLOAT_EQ(mixed_level(), 0.5f);
    AudioListener::set_volume(0.5f);
    source.set_volume(0.5f);
    EXPECT_FLOAT_EQ(mixed_level(), 0.125f);
    source.set_mute(true);
    EXPECT_EQ(mixed_level(), 0.f);
    EXPECT_TRUE(source.is_playing());  // muted sounds go on
    source.set_mute(false);
    AudioListener::set_volume(3);  // clamped
    // Without the lower clamp the level would come out as -0.5 instead of 0.
    source.set_volume(-1);
    EXPECT_EQ(AudioListener::volume(), 1.f);
    EXPECT_EQ(mixed_level(), 0.f);
}

TEST_F(AudioTest, ADisabledSourceStopsAndPlaysOnAwakeWhenEnabledAgain) {
    source.clip = constant_clip(5);
    source.play_on_awake = true;
    source.play();
    source.set_enabled(false);
    EXPECT_FALSE(source.is_playing());
    // A disabled source refuses to play.
    source.play();
    EXPECT_FALSE(source.is_playing());
    source.set_enabled(true);
    EXPECT_TRUE(source.is_playing());
    engine::GameObject::destroy(obj);
    step();
    // Asks the mixer, since source went with its object.
    EXPECT_EQ(mixer->voice_count(), 0u);
}

TEST_F(AudioTest, MixingResamplesAndAdvancesTheVoice) {
    // A 2 kHz clip mixed at 1 kHz moves two clip frames per output frame.
    source.clip = constant_clip(1, 0.25f, 2000);
    source.play();
    std::vector<float> out(2 * 250);
    mixer->mix(out.data(), 250, 1000);
    EXPECT_FLOAT_EQ(out[0], 0.25f * engine::Limiter::kHeadroom);
    EXPECT_FLOAT_EQ(out[1], out[0]);  // mono to both sides
    EXPECT_NEAR(mixer->main_position(source.id()), 0.25, 1e-6);
}

TEST_F(AudioTest, ClipFieldsNameSharedClips) {
    test_support::PathContext ctx(scene());
    // An empty string means the field was set; a failure returns the message to show.
    ASSERT_EQ(engine::set_field(source, "clip", "bark", ctx), "");
    EXPECT_EQ(source.clip, engine::Assets::shared().find<AudioClip>("bark"));
    EXPECT_EQ(engine::set_field(source, "clip", "meow", ctx), "AudioSource.clip: no audio clip named 'meow'");
}

}  // namespace

namespace {

// A sound card stand-in that plays nothing but says it does.
class FakeCard : public engine::AudioDevice {
public:
    explicit FakeCard(bool* started) : started_(started) {}
    const char* name() const override { return "fake"; }
    // True marks this as a device that needs real samples, which is what gets deferred clips
    // rendered.
    bool renders() const override { return true; }
    void start(engine::Mixer&) override { *started_ = true; }
    void end_frame(engine::Mixer&, float) override {}

private:
    bool* started_;
};

TEST_F(AudioTest, PitchSpeedsTheVoiceAndGainScalesItOnTopOfVolume) {
    source.clip = constant_clip(10, 0.5f);
    source.set_pitch(2);
    source.set_gain(0.5f);
    source.set_volume(0.5f);
    source.play();
    // 0.5 sample times 0.5 gain times 0.5 volume; pitch does not alter the level.
    EXPECT_FLOAT_EQ(mixed_level(), 0.125f);
    run(0.5);
    // 0.5 s at pitch 2 covers 1.0 s of clip. The tolerance also takes in the 8 ms used by the
    // mixed_level() call above.
    EXPECT_NEAR(mixer->main_position(source.id()), 1.0, 0.01);
    source.set_pitch(100);  // clamped
    EXPECT_EQ(source.pitch(), 4.f);
}

// A panned sound moves between the speakers at the same loudness in sum.
TEST_F(AudioTest, PanMovesASoundBetweenTheSpeakersAtConstantPower) {
    source.clip = constant_clip(10, 0.5f);
    source.play();
    struct Case {
        float pan, left, right;
    };
    for (const Case c : {Case{0, 0.5f, 0.5f}, Case{-0.5f, 0.6533f, 0.2706f}, Case{1, 0, 0.7071f},
                         Case{-3, 0.7071f, 0}}) {
        source.set_pan(c.pan);
        float out[2 * 4];
        mixer->mix(out, 4, 1000);
        const float left = out[0] / engine::Limiter::kHeadroom, right = out[1] / engine::Limiter::kHeadroom;
        EXPECT_NEAR(left, c.left, 1e-3f) << c.pan;
        EXPECT_NEAR(right, c.right, 1e-3f) << c.pan;
        EXPECT_NEAR(left * left + right * right, 0.5f, 1e-3f) << c.pan;
    }
}

TEST_F(AudioTest, ASourceThatIgnoresTheListenerVolumeIsHeardOverAMutedLevel) {
    source.clip = constant_clip(10, 0.5f);
    source.play();
    AudioListener::set_volume(0);
    EXPECT_EQ(mixed_level(), 0.f);
    source.set_ignore_listener_volume(true);
    EXPECT_FLOAT_EQ(mixed_level(), 0.5f);
    source.set_volume(0);  // the sound switch still silences it
    EXPECT_EQ(mixed_level(), 0.f);
}

TEST_F(AudioTest, AClipMadeInCodeRendersOnlyForASoundCardAndIsSilentUntilThen) {
    int renders = 0;
    auto clip = AudioClip::deferred("later", 1000, 1, 2000, [&](AudioClip& c) {
        ++renders;
        std::fill(c.pcm.begin(), c.pcm.end(), AudioClip::to_pcm(0.5f));
    });
    EXPECT_DOUBLE_EQ(clip->length(), 2.0);
    source.clip = clip;
    source.play();
    EXPECT_EQ(mixed_level(), 0.f);  // not rendered: silence, but the voice runs on
    run(1);
    EXPECT_TRUE(source.is_playing());
    EXPECT_EQ(renders, 0);  // the null device never needs the samples

    bool started = false;
    int ahead_renders = 0;
    auto ahead = AudioClip::deferred("ahead", 1000, 1, 10, [&](AudioClip&) { ++ahead_renders; });
    mixer->open_device_later([&] { return std::make_unique<FakeCard>(&started); });
    mixer->prepare(ahead);
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(started);  // not before the window's loop says so
    EXPECT_EQ(ahead_renders, 0);  // nor the clips asked for ahead: the first frame goes first
    mixer->settle_device();
    ASSERT_TRUE(started);
    EXPECT_STREQ(mixer->device().name(), "fake");
    mixer->wait_for_clips();  // the playing clip was sent to the worker when the card came
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(ahead_renders, 1);
    EXPECT_FLOAT_EQ(mixed_level(), 0.5f);
}

// Music is made a block at a time on the sound card's thread, which takes a while: the game's
// thread must be able to reach the mixer meanwhile. The stream asks from another thread while it
// fills and waits for the answer; under the mixer's lock none would come until the fill ended.
class AskingStream : public engine::ClipStream {
public:
    explicit AskingStream(engine::Mixer& mixer) : mixer_(mixer) {}
    ~AskingStream() override {
        for (std::thread& t : askers_) t.join();
    }
    void prepare() override {}
    void fill(size_t, size_t count, std::int16_t* out) override {
        auto answered = std::make_shared<std::atomic<bool>>(false);
        askers_.emplace_back([this, answered] {
            mixer_.voice_count();
            *answered = true;
        });
        for (int i = 0; i < 500 && !*answered; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        answered_every_time = answered_every_time && *answered;
        ++fills;
        std::fill(out, out + count, AudioClip::to_pcm(0.5f));
    }
    int fills = 0;
    bool answered_every_time = true;

private:
    engine::Mixer& mixer_;
    std::vector<std::thread> askers_;
};

TEST_F(AudioTest, AStreamedClipIsMadeWhileTheGameCanStillReachTheMixer) {
    auto stream = std::make_unique<AskingStream>(*mixer);
    AskingStream& asking = *stream;
    auto clip = AudioClip::streamed("stream", 1000, 1, 3 * AudioClip::kBlockFrames, std::move(stream));
    clip->render();
    source.clip = clip;
    source.set_loop(true);
    source.play();
    // Two and a half blocks in two buffers: on across the edges and round the loop's end.
    std::vector<float> out(2 * 5 * AudioClip::kBlockFrames / 4);
    for (int buffer = 0; buffer < 3; ++buffer) {
        mixer->mix(out.data(), static_cast<int>(out.size() / 2), 1000);
        EXPECT_FLOAT_EQ(out.back(), 0.5f * engine::Limiter::kHeadroom) << "buffer " << buffer;
    }
    EXPECT_GE(asking.fills, 3);
    EXPECT_TRUE(asking.answered_every_time);
    source.clip = nullptr;
    mixer->stop(source.id());
}

TEST_F(AudioTest, ACardThatCannotOpenLeavesTheSilentDeviceAndNothingRenders) {
    int renders = 0;
    auto ahead = AudioClip::deferred("ahead", 1000, 1, 10, [&](AudioClip&) { ++renders; });
    mixer->open_device_later([] { return std::unique_ptr<engine::AudioDevice>(); });
    mixer->prepare(ahead);
    mixer->settle_device();
    EXPECT_STREQ(mixer->device().name(), "null");
    mixer->prepare(ahead);
    mixer->wait_for_clips();
    EXPECT_EQ(renders, 0);
}

}  // namespace
