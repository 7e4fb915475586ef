// Cost of the frame loop's dispatch to scripts, and of delayed calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/platform/log.h"

namespace {

class Counter : public engine::Behaviour {
    ENGINE_CLASS(Counter)
public:
    int frames = 0;
    int calls = 0;
    void Tick() { ++calls; }
};

// Scripts of several classes, as a level has: the indirect call goes to a different target
// from one entry to the next.
template <int Kind>
class CounterOf : public Counter {
public:
    void frame() override { frames += Kind + 1; }
};

}  // namespace

ENGINE_REFLECT(Counter, engine::Behaviour) { r.operation("Tick", &Counter::Tick); }

namespace {

constexpr int kBehaviours = 10'000;
constexpr int kKinds = 4;

template <int... Kinds>
engine::Behaviour& add_counter(engine::GameObject& o, int kind, std::integer_sequence<int, Kinds...>) {
    engine::Behaviour* made = nullptr;
    ((kind == Kinds ? (void)(made = &o.add_component<CounterOf<Kinds>>()) : (void)0), ...);
    return *made;
}

struct World {
    engine::Engine eng;
    std::vector<engine::Behaviour*> scripts;
    explicit World(int count) {
        engine::log::set_stderr(false);
        eng.scenes().set_build_list({{"Bench", {}}});
        eng.scenes().load_now(0);
        for (int i = 0; i < count; ++i) {
            engine::GameObject& o = eng.scenes().current()->create_object("o");
            scripts.push_back(&add_counter(o, i % kKinds, std::make_integer_sequence<int, kKinds>{}));
        }
        eng.run_frame(1.f / 60);  // set-ups done: what follows is steady state
    }
};

// The per-frame phase alone: one frame() per active script.
void BM_SceneFramePhase(benchmark::State& state) {
    World w(kBehaviours);
    engine::Scene& scene = *w.eng.scenes().current();
    for (auto _ : state) scene.run_frame();
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_SceneFramePhase);

// Its twin: plain objects of as many classes, each allocated on its own as components are,
// called through a plain loop of virtual calls.
struct Plain {
    virtual ~Plain() = default;
    virtual void frame() = 0;
};
template <int Kind>
struct PlainCounter : Plain {
    int frames = 0;
    void frame() override { frames += Kind + 1; }
};

template <int... Kinds>
std::unique_ptr<Plain> make_plain(int kind, std::integer_sequence<int, Kinds...>) {
    std::unique_ptr<Plain> made;
    ((kind == Kinds ? (void)(made = std::make_unique<PlainCounter<Kinds>>()) : (void)0), ...);
    return made;
}

void BM_PlainVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> objects;
    std::vector<std::unique_ptr<std::string>> spacers;  // other allocations between them, as in a scene
    for (int i = 0; i < kBehaviours; ++i) {
        objects.push_back(make_plain(i % kKinds, std::make_integer_sequence<int, kKinds>{}));
        spacers.push_back(std::make_unique<std::string>(64, 'x'));
    }
    for (auto _ : state)
        for (auto& o : objects) o->frame();
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_PlainVirtualCalls);

// A whole engine frame: every phase, with frame() and late_frame() per script.
void BM_EngineFrame(benchmark::State& state) {
    World w(kBehaviours);
    for (auto _ : state) w.eng.run_frame(1.f / 60);
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_EngineFrame);

// Scheduling n delayed calls at random delays within one second, then running frames until
// every one has fired.
void BM_DelayedCalls(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    World w(1);
    auto& target = static_cast<Counter&>(*w.scripts[0]);
    engine::Scheduler& scheduler = w.eng.scenes().current()->scheduler();
    const engine::OperationInfo& tick = *Counter::static_class().find_operation("Tick");
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> delay(0.f, 1.f);
    std::vector<float> delays(static_cast<size_t>(n));
    for (float& d : delays) d = delay(rng);
    for (auto _ : state) {
        for (float d : delays) scheduler.call_later(target, tick, d);
        while (scheduler.pending_calls() > 0) w.eng.run_frame(0.1f);
    }
    benchmark::DoNotOptimize(target.calls);
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}
BENCHMARK(BM_DelayedCalls)->RangeMultiplier(10)->Range(1'000, 100'000)->Complexity(benchmark::oNLogN);

}  // namespace

BENCHMARK_MAIN();
