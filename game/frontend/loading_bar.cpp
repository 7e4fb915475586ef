/*
 * Fills a slider by scaled frame time, shows its value as a percentage and loads the menu scene
 * once it is full. The slider itself holds the progress between frames.
 */
#include "game/frontend/loading_bar.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/world_limits.h"
#include "engine/platform/log.h"
#include "engine/time/clock.h"

namespace game {

namespace {
constexpr int kMenuIndex = 1;
constexpr float kAdMark = 0.7f;
constexpr const char* kAdLine = "Ad1 at inital ";

// Rounds to the nearest, so 0.996 already reads "100%" a little before the bar is full.
std::string percentage(float value) { return std::to_string(std::lround(value * 100.f)) + "%"; }
}  // namespace

void LoadingBar::first_frame() { loadingBar->set_value(0); }

void LoadingBar::frame() {
    if (menu_requested_) return;
    engine::Slider& bar = *loadingBar;
    // With loadingTime 2.5 and a frame of 0.02 seconds the step is 0.008, about 125 frames in all.
    bar.set_value(bar.value() + (1.f / loadingTime) * engine::Time::delta());
    const float value = bar.value();
    if (value > kAdMark && !ads1) {
        ads1 = true;
        engine::log::debug(kAdLine);
    }
    // Full at 1 or beyond (a slider with a wider range steps past 1).
    if (value >= 1.f) {
        menu_requested_ = true;
        engine::Engine::get().scenes().load(kMenuIndex);
    }
    // Also runs in the frame that asks for the menu, so the text does reach 100%.
    percent->text = percentage(value);
}

ENGINE_REFLECT(LoadingBar, engine::Behaviour) {
    r.field("loadingTime", &LoadingBar::loadingTime)
        .range(engine::NumberRange::positive(engine::limits::kSeconds))
        .field("loadingBar", &LoadingBar::loadingBar)
        .required()
        .field("percent", &LoadingBar::percent)
        .required();
}

}  // namespace game
