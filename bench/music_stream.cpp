// What the music loops cost to make: preparing a theme (its once-through pass for the loudest
// sample, on a few threads: the time until the music can start), and a second of it made block
// by block as the mixer reads it, from wherever the last iteration left off, so the whole loop
// is averaged. A second of music is the share of a core the audio thread spends on it.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/music.h"

namespace {

using Make = std::shared_ptr<engine::AudioClip> (*)();

void BM_MusicPrepare(benchmark::State& state, Make make) {
    for (auto _ : state) {
        auto clip = make();
        clip->render();
        benchmark::DoNotOptimize(clip.get());
    }
}

void BM_MusicSecond(benchmark::State& state, Make make) {
    auto clip = make();
    clip->render();
    const size_t second = static_cast<size_t>(clip->sample_rate), frames = clip->frames();
    size_t at = 0;
    for (auto _ : state) {
        engine::AudioClip::Reader read(*clip);
        float sum = 0;
        // One sample a quarter block is enough to have every block made.
        for (size_t f = 0; f < second; f += engine::AudioClip::kBlockFrames / 4) sum += read.sample((at + f) % frames, 0);
        at = (at + second) % frames;
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK_CAPTURE(BM_MusicPrepare, menu, engine::synth::menu_music)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_MusicPrepare, drive, engine::synth::drive_music)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_MusicSecond, menu, engine::synth::menu_music)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MusicSecond, drive, engine::synth::drive_music)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
