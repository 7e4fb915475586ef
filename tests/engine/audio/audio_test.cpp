#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/audio/mixer.h"
#include "engine/time/clock.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;

// A clip of constant samples, so mixed output shows the gain directly.
std::shared_ptr<AudioClip> constant_clip(double seconds, float value = 0.5f, int rate = 1000) {
    auto c = std::make_shared<AudioClip>();
    c->name = "constant";
    c->sample_rate = rate;
    c->samples.assign(static_cast<size_t>(seconds * rate), value);
    return c;
}

class AudioTest : public test_support::EngineFixture {
protected:
    AudioTest() : obj(scene().create_object("Dog")), source(obj.add_component<AudioSource>()) {}
    // Advances the frame loop by `seconds` of real time in 0.1 s frames.
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 10)); ++i) eng.run_frame(0.1f);
    }
    float mixed_level() {
        float out[2 * 4];
        mixer->mix(out, 4, 1000);
        return out[0];
    }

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
    run(0.2);
    EXPECT_FALSE(source.is_playing());

    source.set_loop(true);
    source.play();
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
    source.play();
    EXPECT_FALSE(source.is_playing());
    source.set_enabled(true);
    EXPECT_TRUE(source.is_playing());
    engine::GameObject::destroy(obj);
    step();
    EXPECT_EQ(mixer->voice_count(), 0u);
}

TEST_F(AudioTest, MixingResamplesAndAdvancesTheVoice) {
    // A 2 kHz clip mixed at 1 kHz moves two clip frames per output frame.
    source.clip = constant_clip(1, 0.25f, 2000);
    source.play();
    std::vector<float> out(2 * 250);
    mixer->mix(out.data(), 250, 1000);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.25f);  // mono to both sides
    EXPECT_NEAR(mixer->main_position(source.id()), 0.25, 1e-6);
}

TEST_F(AudioTest, BuiltinClipsAreNamedAndAudible) {
    engine::Assets assets;
    engine::ensure_builtin_clips(assets);
    for (const char* name : {"click", "bark", "step", "checkpoint", "engine", "music"}) {
        SCOPED_TRACE(name);
        auto clip = assets.find<AudioClip>(name);
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length(), 0.02);
        float peak = 0;
        for (float s : clip->samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.f);
    }
    // The loops meet themselves: the jump from the last sample to the first is small.
    for (const char* name : {"engine", "music"}) {
        auto clip = assets.find<AudioClip>(name);
        EXPECT_LT(std::abs(clip->samples.back() - clip->samples.front()), 0.05f) << name;
    }
}

TEST_F(AudioTest, ClipFieldsNameSharedClips) {
    test_support::PathContext ctx(scene());
    ASSERT_EQ(engine::set_field(source, "clip", "bark", ctx), "");
    EXPECT_EQ(source.clip, engine::Assets::shared().find<AudioClip>("bark"));
    EXPECT_EQ(engine::set_field(source, "clip", "meow", ctx), "AudioSource.clip: no audio clip named 'meow'");
}

}  // namespace
