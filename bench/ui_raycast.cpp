// Pointer hit tests on a busy HUD: a few panels of buttons with labels, hit at many points.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"

namespace {

// The HUD is built once, untimed; the loop then measures only the hit tests, one point per
// iteration.
void BM_RaycastHud(benchmark::State& state) {
    engine::Engine eng;
    eng.scenes().set_build_list({{"Bench", {}}});
    eng.scenes().load_now(0);
    engine::Scene& scene = *eng.scenes().current();
    auto& canvas = scene.create_object("HUD");
    canvas.add_component<engine::Canvas>();
    const int panels = static_cast<int>(state.range(0));
    for (int p = 0; p < panels; ++p) {
        auto& panel = scene.create_object("Panel", &canvas);
        auto& pr = panel.add_component<engine::RectTransform>();
        // The panel's anchors span its whole parent. It gets no Image or Text, so it adds nothing
        // to the graphics count.
        pr.anchor_min = {0, 0};
        pr.anchor_max = {1, 1};
        pr.size = {0, 0};
        for (int b = 0; b < 10; ++b) {
            auto& button = scene.create_object("Button", &panel);
            auto& r = button.add_component<engine::RectTransform>();
            // Steps of 110 and 60 against a size of 100 by 50 leave gaps of 10, so buttons do not
            // overlap. The tenth column is at -500 + 9 * 110 = 490.
            r.anchored_position = {-500.f + b * 110, -300.f + p * 60};
            r.size = {100, 50};
            button.add_component<engine::Image>();
            button.add_component<engine::Button>();
            auto& label = scene.create_object("Label", &button);
            label.add_component<engine::RectTransform>().size = {90, 40};
            // The label opts out as a hit target, so it does not take the hit from the button
            // beneath it.
            label.add_component<engine::Text>().raycast_target = false;
        }
    }
    int i = 0;
    for (auto _ : state) {
        // The points are scattered but repeatable: i = 35 gives (15, 415). Both strides share no
        // factor with their range, so the sequence repeats only after 11520 points.
        const engine::Vec2 p(static_cast<float>((i * 37) % 1280), static_cast<float>((i * 53) % 720));
        benchmark::DoNotOptimize(engine::UiModule::raycast(eng.scenes(), p));
        ++i;
    }
    // Ten button images and ten labels per panel: 10 panels give 200.
    state.counters["graphics"] = panels * 20;
}
BENCHMARK(BM_RaycastHud)->Arg(1)->Arg(5)->Arg(10);

}  // namespace

BENCHMARK_MAIN();
