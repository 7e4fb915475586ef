// The game's own sounds: every built-in clip renders audible and in range, the loops meet
// themselves, and a run without a sound card renders nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_worker.h"
#include "engine/audio/synth/clips.h"
#include "engine/audio/synth/effects.h"
#include "engine/audio/synth/music.h"
#include "engine/audio/synth/sequencer.h"
#include "engine/core/assets.h"

namespace {

using engine::AudioClip;

// A clip's samples, read once: a theme is made as it is read, so each read costs its making.
struct Samples {
    explicit Samples(const AudioClip& c) : channels(c.channels), frames(c.frames()) {
        AudioClip::Reader read(c);
        s.reserve(frames * channels);
        for (size_t i = 0; i < frames; ++i)
            for (int ch = 0; ch < channels; ++ch) s.push_back(read.sample(i, ch));
    }
    float at(size_t frame, int channel = 0) const { return s[frame * channels + channel]; }

    int channels;
    size_t frames;
    std::vector<float> s;
};

float peak(const Samples& c) {
    float p = 0;
    for (float v : c.s) p = std::max(p, std::abs(v));
    return p;
}

// Root mean square over frames [from, to) of channel 0.
double rms(const Samples& c, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += c.at(i) * c.at(i);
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
        EXPECT_GT(peak(Samples(*clip)), 0.3f);
        EXPECT_LE(peak(Samples(*clip)), 0.9f);
    }
}

// A seam shows as a jump from the last sample to the first much larger than the clip's own
// steps from one sample to the next.
void expect_seamless(const Samples& clip) {
    float largest_step = 0;
    for (size_t i = 1; i < clip.frames; ++i) largest_step = std::max(largest_step, std::abs(clip.at(i) - clip.at(i - 1)));
    const float seam = std::abs(clip.at(0) - clip.at(clip.frames - 1));
    EXPECT_LE(seam, largest_step * 1.01f);
}

TEST(Synth, LoopsMeetThemselvesWithoutAClick) {
        for (auto make : {engine::synth::engine_loop, engine::synth::engine_load_loop, engine::synth::tyres_loop,
                          engine::synth::siren_loop}) {
        auto clip = make();
        SCOPED_TRACE(clip->name);
        clip->render();
        expect_seamless(Samples(*clip));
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
        const Samples theme(*c.clip);
        EXPECT_NEAR(peak(theme), 0.8f, 1e-3);
        expect_seamless(theme);
        // Every bar carries sound.
        const size_t bar = theme.frames / 16;
        for (size_t b = 0; b < 16; ++b) EXPECT_GT(rms(theme, b * bar, (b + 1) * bar), 0.02) << "bar " << b;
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
    EXPECT_GT(peak(Samples(*first)), 0.79f);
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

// The loop as it was made when every distinct note was kept whole, as 16-bit at its own level:
// the song streamed a block at a time must come out the same, sample for sample.
std::vector<std::int16_t> whole_notes_loop(const engine::synth::Song& song, float peak) {
    using namespace engine::synth;
    const size_t length = song_frames(song);
    std::vector<float> loop(length * 2, 0.f);
    std::map<std::tuple<int, int, double, float>, std::pair<std::vector<std::int16_t>, float>> made;
    for (const Track& track : song.tracks) {
        const double angle = (std::clamp(track.pan, -1.f, 1.f) + 1) * kTau / 8;
        const float left = track.gain * static_cast<float>(std::cos(angle)) * 1.41421356f;
        const float right = track.gain * static_cast<float>(std::sin(angle)) * 1.41421356f;
        for (const Note& n : track.notes) {
            auto& [pcm, gain] = made[{static_cast<int>(track.voice), n.pitch, n.length, n.velocity}];
            if (pcm.empty()) {
                NoteVoice voice(track.voice, midi_hz(n.pitch), n.length * song.step_seconds(), n.velocity,
                                static_cast<std::uint32_t>(track.voice) + 1);
                std::vector<float> s(voice.frames());
                voice.render(s.data(), s.size());
                gain = 0;
                for (float v : s) gain = std::max(gain, std::abs(v));
                for (float v : s) pcm.push_back(AudioClip::to_pcm(v / gain));
            }
            const size_t at = frames_of(n.step * song.step_seconds()) % length;
            for (size_t i = 0; i < pcm.size(); ++i) {
                const float v = AudioClip::from_pcm(pcm[i]);
                loop[(at + i) % length * 2] += left * gain * v;
                loop[(at + i) % length * 2 + 1] += right * gain * v;
            }
        }
    }
    float loudest = 0;
    for (float v : loop) loudest = std::max(loudest, std::abs(v));
    std::vector<std::int16_t> out;
    for (float v : loop) out.push_back(AudioClip::to_pcm(v * (peak / loudest)));
    return out;
}

// Every voice, a chord held longer than the whole loop, notes across the blocks' edges and a
// hit on the last sixteenth that rings on past the seam.
TEST(Synth, TheSongStreamedBlockByBlockIsTheLoopOfWholeNotes) {
    using namespace engine::synth;
    Song song{240, 2, {}};
    const Voice pitched[] = {Voice::Bass, Voice::Pad, Voice::Pluck, Voice::Lead};
    const Voice drums[] = {Voice::Kick, Voice::Snare, Voice::Hat, Voice::OpenHat, Voice::Shaker};
    for (int v = 0; v < 4; ++v) {
        Track t{pitched[v], 0.3f, -0.8f + 0.5f * v, {}};
        for (int s = 0; s < 32; s += 3 + v) t.notes.push_back({s + 0.5 * v, 1.0 + v, 48 + 7 * v + s % 5, 0.6f + 0.1f * v});
        song.tracks.push_back(t);
    }
    song.tracks[1].notes.push_back({20, 40, 60, 0.9f});  // longer than the loop: it overlaps itself
    for (int d = 0; d < 5; ++d) {
        Track t{drums[d], 0.4f, 0.2f * d - 0.4f, {}};
        for (int s = d; s < 32; s += 4) t.notes.push_back({static_cast<double>(s), 1, 0, s % 8 ? 0.7f : 1.f});
        t.notes.push_back({31, 1, 0, 1});
        song.tracks.push_back(t);
    }
    const std::vector<std::int16_t> expected = whole_notes_loop(song, 0.8f);
    const size_t n = song_frames(song), block = AudioClip::kBlockFrames, blocks = (n + block - 1) / block;
    auto expect_block = [&](const AudioClip& clip, size_t b) {
        AudioClip::Reader read(clip);
        for (size_t f = b * block; f < std::min(n, (b + 1) * block); ++f)
            for (int ch = 0; ch < 2; ++ch)
                ASSERT_EQ(read.sample(f, ch), AudioClip::from_pcm(expected[f * 2 + ch])) << "frame " << f << " block " << b;
    };
    auto in_order = song_clip("song", song, 0.8f);
    in_order->render();
    for (size_t b = 0; b < blocks + 2; ++b) expect_block(*in_order, b % blocks);  // on past the seam
    auto at_random = song_clip("song", song, 0.8f);
    at_random->render();
    for (size_t b : {blocks / 2 + 1, blocks - 1, size_t{3}, size_t{0}}) expect_block(*at_random, b);

    // Without threads the song is prepared a part a frame; begun so and finished at once when
    // it must play, it is the same song.
    auto in_parts = song_clip("song", song, 0.8f), finished_whole = song_clip("song", song, 0.8f);
    engine::ClipWorker frames(false);
    frames.add(in_parts);
    int pumps = 0;
    for (; !in_parts->ready() && pumps < 10000; ++pumps) frames.pump(0);
    EXPECT_GT(pumps, 10);
    for (int part = 0; part < 5; ++part) ASSERT_FALSE(finished_whole->render_part());
    finished_whole->render();
    for (size_t b = 0; b < blocks; ++b) {
        expect_block(*in_parts, b);
        expect_block(*finished_whole, b);
    }
}

TEST(Synth, ChimeDecaysWithinItsFourTenthsAndStingsEndQuiet) {
    auto chime = engine::synth::checkpoint();
    chime->render();
    const size_t at = static_cast<size_t>(0.4 * 48000);
    const Samples chimed(*chime);
    EXPECT_LT(rms(chimed, at, chimed.frames), 0.02 * rms(chimed, 0, 4800));
    for (auto make : {engine::synth::complete, engine::synth::fail}) {
        auto sting = make();
        sting->render();
        EXPECT_LT(std::abs(sting->sample(sting->frames() - 1, 0)), 1e-3f) << sting->name;
    }
}

}  // namespace
