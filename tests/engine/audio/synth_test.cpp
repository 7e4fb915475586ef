// The game's own sounds: every built-in clip renders audible and in range, the loops meet
// themselves, and a run without a sound card renders nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/clips.h"
#include "engine/audio/synth/effects.h"
#include "engine/audio/synth/music.h"
#include "engine/core/assets.h"

namespace {

using engine::AudioClip;

float peak(const AudioClip& c) {
    float p = 0;
    for (float s : c.samples) p = std::max(p, std::abs(s));
    return p;
}

// Root mean square over frames [from, to) of channel 0.
double rms(const AudioClip& c, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += c.samples[i * c.channels] * c.samples[i * c.channels];
    return std::sqrt(sum / std::max<size_t>(to - from, 1));
}

TEST(Synth, EveryBuiltinClipIsDeferredThenAudibleAndInRange) {
    engine::Assets assets;
    engine::ensure_builtin_clips(assets);
    for (const std::string& name : engine::synth::clip_names()) {
        if (name.find("music") != std::string::npos) continue;  // the next test
        SCOPED_TRACE(name);
        auto clip = assets.find<AudioClip>(name);
        ASSERT_TRUE(clip);
        EXPECT_FALSE(clip->ready());  // nothing rendered until asked
        const size_t frames = clip->frames();
        EXPECT_GT(clip->length(), 0.03);
        clip->render();
        ASSERT_TRUE(clip->ready());
        EXPECT_EQ(clip->frames(), frames);
        EXPECT_EQ(clip->sample_rate, 48000);
        EXPECT_GT(peak(*clip), 0.3f);
        EXPECT_LE(peak(*clip), 0.9f);
        EXPECT_TRUE(std::all_of(clip->samples.begin(), clip->samples.end(), [](float s) { return std::isfinite(s); }));
    }
}

// A seam shows as a jump from the last sample to the first much larger than the clip's own
// steps from one sample to the next.
void expect_seamless(const AudioClip& clip) {
    const int ch = clip.channels;
    float largest_step = 0;
    for (size_t i = 1; i < clip.frames(); ++i)
        largest_step = std::max(largest_step, std::abs(clip.samples[i * ch] - clip.samples[(i - 1) * ch]));
    const float seam = std::abs(clip.samples.front() - clip.samples[(clip.frames() - 1) * ch]);
    EXPECT_LE(seam, largest_step * 1.01f);
}

TEST(Synth, LoopsMeetThemselvesWithoutAClick) {
        for (auto make : {engine::synth::engine_loop, engine::synth::tyres_loop, engine::synth::siren_loop}) {
        auto clip = make();
        SCOPED_TRACE(clip->name);
        clip->render();
        expect_seamless(*clip);
    }
}

TEST(Synth, TheThemesAreSeamlessSixteenBarLoopsThatNeverFallSilent) {
    struct Case {
        std::shared_ptr<AudioClip> clip;
        double bpm;
    } cases[] = {{engine::synth::menu_music(), 96}, {engine::synth::drive_music(), 128}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.clip->name);
        EXPECT_NEAR(c.clip->length(), 16 * 4 * 60 / c.bpm, 1e-3);
        EXPECT_EQ(c.clip->channels, 2);
        c.clip->render();
        EXPECT_NEAR(peak(*c.clip), 0.8f, 1e-3);
        expect_seamless(*c.clip);
        // Every bar carries sound.
        const size_t bar = c.clip->frames() / 16;
        for (size_t b = 0; b < 16; ++b) EXPECT_GT(rms(*c.clip, b * bar, (b + 1) * bar), 0.02) << "bar " << b;
    }
}

TEST(Synth, ChimeDecaysWithinItsFourTenthsAndStingsEndQuiet) {
    auto chime = engine::synth::checkpoint();
    chime->render();
    const size_t at = static_cast<size_t>(0.4 * 48000);
    EXPECT_LT(rms(*chime, at, chime->frames()), 0.02 * rms(*chime, 0, 4800));
    for (auto make : {engine::synth::complete, engine::synth::fail}) {
        auto sting = make();
        sting->render();
        EXPECT_LT(std::abs(sting->samples.back()), 1e-3f) << sting->name;
    }
}

}  // namespace
