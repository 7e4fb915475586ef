// Handing provider events to the main thread: from the main thread, and from a provider thread.
#include <benchmark/benchmark.h>

#include <thread>

#include "services/ads/main_thread_queue.h"

namespace {

// Calls the handler and drains on one thread, so the time includes no thread start or handover.
void BM_PostAndDrain(benchmark::State& state) {
    services::ads::MainThreadQueue queue;
    int handled = 0;
    auto handler = services::ads::on_main_thread<int>(queue, [&](const int& n) { handled += n; });
    for (auto _ : state) {
        handler(1);
        queue.drain();
    }
    // Keeps the compiler from discarding the count as unused.
    benchmark::DoNotOptimize(handled);
}
BENCHMARK(BM_PostAndDrain);

void BM_PostFromProviderThreadAndDrain(benchmark::State& state) {
    services::ads::MainThreadQueue queue;
    int handled = 0;
    auto handler = services::ads::on_main_thread<int>(queue, [&](const int& n) { handled += n; });
    for (auto _ : state) {
        // Joining before the drain ensures the call has finished, but puts a thread's creation and
        // end into each measured iteration.
        std::thread([&] { handler(1); }).join();
        queue.drain();
    }
    benchmark::DoNotOptimize(handled);
}
BENCHMARK(BM_PostFromProviderThreadAndDrain);

}  // namespace

BENCHMARK_MAIN();
