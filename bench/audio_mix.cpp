// One device buffer (1024 stereo frames at 48 kHz) mixed from the built-in clips, through the
// master limiter.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/assets.h"

namespace {

void BM_MixBuffer(benchmark::State& state) {
    engine::Assets assets;
    engine::ensure_builtin_clips(assets);
    engine::Mixer mixer;
    const int voices = static_cast<int>(state.range(0));
    const char* names[] = {"drive_music", "engine", "bark", "step", "click", "checkpoint"};
    // Rendered ahead, so the timed loop measures mixing and not clip synthesis.
    for (const char* name : names) assets.find<engine::AudioClip>(name)->render();
    for (int v = 0; v < voices; ++v) {
        engine::Mixer::SourceSettings s;
        s.volume = 0.8f;
        // Looping keeps short clips sounding through the many iterations.
        s.loop = true;
        mixer.set_source(v, s);
        // Voices beyond six reuse the clips: with 8, voices 6 and 7 play the first two again.
        mixer.play(v, assets.find<engine::AudioClip>(names[v % 6]));
    }
    // Two floats per stereo frame. The buffer lasts 1024 / 48000, about 21.3 ms, which mixing must
    // stay well below.
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        mixer.mix(out.data(), 1024, 48000);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = voices;
}
BENCHMARK(BM_MixBuffer)->Arg(1)->Arg(8)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
