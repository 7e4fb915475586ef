#pragma once
// Size of the drawing surface in pixels. The window sets it; headless runs keep the default.
// The size is the run's (engine/run/run_context.h); Screen is the design's name for it.
#include "engine/platform/run_part.h"

namespace engine {

struct ScreenSize {
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    // Sizes below one pixel are raised to one, so scales and aspects stay finite.
    void set(int w, int h) {
        width = w < 1 ? 1 : w;
        height = h < 1 ? 1 : h;
    }
};

class Screen {
public:
    static int width() { return size().width; }
    static int height() { return size().height; }
    static float aspect() { return height() > 0 ? static_cast<float>(width()) / height() : 1.f; }
    // Taller than wide: a phone held upright.
    static bool portrait() { return height() > width(); }
    static void set_size(int width, int height) { size().set(width, height); }

    static constexpr int kDefaultWidth = ScreenSize::kDefaultWidth;
    static constexpr int kDefaultHeight = ScreenSize::kDefaultHeight;

    static ScreenSize& size() { return RunPart<ScreenSize>::get(); }
};

}  // namespace engine
