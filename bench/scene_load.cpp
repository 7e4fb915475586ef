// Cost of building a scene from its file, and of one console request.
#include <benchmark/benchmark.h>

#include "app/automation/console.h"
#include "engine/content/scene_loader.h"
#include "engine/core/engine.h"
#include "engine/platform/log.h"

namespace {

// `count` UI objects, each a button bound to the next one's button, under one canvas.
std::string scene_text(int count) {
    std::string objects;
    for (int i = 0; i < count; ++i) {
        // The modulo closes the ring: with a count of 3, b0 targets b1, b1 targets b2 and b2
        // targets b0. All targets but the last lie further on in the text, so a binding can name
        // an object that has not been read yet.
        const std::string next = "b" + std::to_string((i + 1) % count);
        // The comma goes before each object except the first, which keeps the array valid JSON.
        // Bindings refer to the id ("b7"), while the name ("Button7") is what an object path uses.
        objects += std::string(i ? "," : "") + R"({"id": "b)" + std::to_string(i) + R"(", "name": "Button)" +
                   std::to_string(i) + R"(", "transform": {"position": [1, 2, 3]}, "components": [
            {"type": "RectTransform", "fields": {"size": [80, 40]}}, {"type": "Image", "fields": {"sprite": "white"}},
            {"type": "Button", "fields": {"on_click": [{"target": ")" + next +
                   R"(", "component": "Button", "operation": "click"}]}}]})";
    }
    return R"({"name": "Bench", "objects": [{"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
           objects + "]}]}";
}

void BM_LoadScene(benchmark::State& state) {
    engine::log::set_stderr(false);
    // The text is built once, outside the timed loop, so string building does not count towards
    // the load.
    const std::string text = scene_text(static_cast<int>(state.range(0)));
    engine::content::SceneLoader loader(SIRENHOUND_ASSETS_DIR);
    engine::Engine eng;
    eng.scenes().set_build_list({{"Bench", {}}});
    for (auto _ : state) {
        // Loading the build-list scene is timed along with the file. The current scene is asked
        // for again after it, not kept from an earlier pass.
        eng.scenes().load_now(0);
        auto err = loader.load_text(*eng.scenes().current(), text, "bench.json");
        if (err) state.SkipWithError(err->message().c_str());
    }
    // Items are buttons; the one canvas above them is not counted.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadScene)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ConsoleGetText(benchmark::State& state) {
    engine::log::set_stderr(false);
    engine::Engine eng;
    eng.scenes().set_build_list({{"Bench", {}}});
    eng.scenes().load_now(0);
    // With 1000 buttons the names run from Button0 to Button999, so the request below asks for the
    // last child of the canvas.
    engine::content::SceneLoader(SIRENHOUND_ASSETS_DIR).load_text(*eng.scenes().current(), scene_text(1000), "bench.json");
    app::automation::Console console(eng, 1.f / 60);
    // The request is passed as raw text each time, so handling it from the string onwards is what
    // gets timed.
    for (auto _ : state)
        benchmark::DoNotOptimize(console.handle(R"({"cmd": "get", "object": "Canvas/Button999", "property": "interactable"})"));
}
BENCHMARK(BM_ConsoleGetText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
