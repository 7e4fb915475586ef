// The game's own sounds: every built-in clip renders audible and in range, the loops meet
// themselves, and a run without a sound card renders nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/clips.h"
#include "engine/audio/synth/effects.h"
#include "engine/audio/synth/music.h"
#include "engine/audio/synth/sequencer.h"
#include "engine/core/assets.h"

namespace {

using engine::AudioClip;

float peak(const AudioClip& c) {
    float p = 0;
    AudioClip::Reader read(c);
    for (size_t i = 0; i < c.frames(); ++i)
        for (int ch = 0; ch < c.channels; ++ch) p = std::max(p, std::abs(read.sample(i, ch)));
    return p;
}

// Root mean square over frames [from, to) of channel 0.
double rms(const AudioClip& c, size_t from, size_t to) {
    double sum = 0;
    AudioClip::Reader read(c);
    for (size_t i = from; i < to; ++i) {
        const float s = read.sample(i, 0);
        sum += s * s;
    }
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
    }
}

// A seam shows as a jump from the last sample to the first much larger than the clip's own
// steps from one sample to the next.
void expect_seamless(const AudioClip& clip) {
    float largest_step = 0;
    AudioClip::Reader read(clip);
    for (size_t i = 1; i < clip.frames(); ++i)
        largest_step = std::max(largest_step, std::abs(read.sample(i, 0) - read.sample(i - 1, 0)));
    const float seam = std::abs(clip.sample(0, 0) - clip.sample(clip.frames() - 1, 0));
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

// Clips are kept as 16-bit samples: full scale both ways, anything louder clipped to it, and a
// broken sample silent rather than a crack.
TEST(Synth, SamplesKeepTheirLevelInSixteenBits) {
    const struct {
        float in, out;
    } cases[] = {{0.f, 0.f}, {0.5f, 0.5f}, {-1.f, -1.f}, {1.f, 32767.f / 32768}, {3.f, 32767.f / 32768},
                 {-3.f, -1.f}, {0.1f, 0.1f}, {std::nanf(""), 0.f}};
    for (const auto& c : cases) EXPECT_NEAR(AudioClip::from_pcm(AudioClip::to_pcm(c.in)), c.out, 1.f / 65536) << c.in;
}

// The song is made in blocks as it is read: a hit in the last sixteenth rings on across the
// loop's end and through the blocks' edges exactly as the same hit on the first sixteenth does,
// moved round, and a block read again, in any order, is the same.
TEST(Synth, ANoteRingingPastTheLoopsEndComesBackAtItsStart) {
    using namespace engine::synth;
    auto one_hit = [](double step) {
        auto clip = song_clip("hit", Song{120, 1, {Track{Voice::Kick, 1, 0, {{step, 1, 0, 1}}}}}, 0.8f);
        clip->render();
        return clip;
    };
    const auto first = one_hit(0), last = one_hit(15);
    ASSERT_EQ(first->frames(), last->frames());
    const size_t shift = 15 * 6000, n = first->frames();  // a sixteenth at 120 bpm is 6000 frames
    EXPECT_GT(peak(*first), 0.79f);
    size_t sounding = 0;
    const size_t block = AudioClip::kBlockFrames, blocks = (n + block - 1) / block;
    for (size_t k = 0; k < blocks * block; ++k) {
        const size_t f = ((k / block) * 7 % blocks) * block + k % block;  // the blocks out of order
        if (f >= n) continue;
        const size_t moved = (f + shift) % n;
        for (int ch = 0; ch < 2; ++ch) ASSERT_EQ(first->sample(f, ch), last->sample(moved, ch)) << f;
        if (first->sample(f, 0) != 0 && moved < shift) ++sounding;
    }
    EXPECT_GT(sounding, AudioClip::kBlockFrames) << "the tail wrapped round, past a block's edge";
    EXPECT_EQ(first->sample(n, 0), 0.f) << "past the end is silence";
}

TEST(Synth, ChimeDecaysWithinItsFourTenthsAndStingsEndQuiet) {
    auto chime = engine::synth::checkpoint();
    chime->render();
    const size_t at = static_cast<size_t>(0.4 * 48000);
    EXPECT_LT(rms(*chime, at, chime->frames()), 0.02 * rms(*chime, 0, 4800));
    for (auto make : {engine::synth::complete, engine::synth::fail}) {
        auto sting = make();
        sting->render();
        EXPECT_LT(std::abs(sting->sample(sting->frames() - 1, 0)), 1e-3f) << sting->name;
    }
}

}  // namespace
