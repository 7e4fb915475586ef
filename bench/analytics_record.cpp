// Cost of one analytics event: a committed row in the preference file, or memory only.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/prefs/prefs.h"
#include "services/analytics/analytics.h"

namespace {

// Deletes the file before and after, so rows from an earlier run do not affect the timing. Setup
// and cleanup stay outside the timed loop.
void BM_RecordToFile(benchmark::State& state) {
    const auto path = std::filesystem::temp_directory_path() / "sirenhound-bench-analytics.db";
    std::filesystem::remove(path);
    engine::prefs::open(path.string());
    services::analytics::reset();
    for (auto _ : state) services::analytics::send("level_complete", {{"level_index", 3}});
    services::analytics::reset();
    engine::prefs::close();
    std::filesystem::remove(path);
}
BENCHMARK(BM_RecordToFile);

void BM_RecordInMemory(benchmark::State& state) {
    // Closes the preferences first, so no file is open and the difference from BM_RecordToFile
    // shows what the stored row costs.
    engine::prefs::close();
    services::analytics::reset();
    for (auto _ : state) services::analytics::send("level_start", {{"level_index", 3}});
    services::analytics::reset();
}
BENCHMARK(BM_RecordInMemory);

}  // namespace

BENCHMARK_MAIN();
