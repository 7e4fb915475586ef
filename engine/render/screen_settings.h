#pragma once
// The window's settings (settings.json), declared with the screen whose size they start.
#include "engine/platform/settings.h"
#include "engine/render/screen.h"

namespace engine::settings {

inline const Setting<int> window_width{"window.width", Screen::kDefaultWidth, "width of the window at start, in pixels"};
inline const Setting<int> window_height{"window.height", Screen::kDefaultHeight,
                                        "height of the window at start, in pixels"};

}  // namespace engine::settings
