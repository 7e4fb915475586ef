#pragma once
// The window's settings (settings.json), declared with the screen whose size they start.
#include "engine/platform/settings.h"
#include "engine/render/screen.h"

namespace engine::settings {

inline const Setting<int> window_width{"window.width", Screen::kDefaultWidth, "width of the window at start, in pixels"};
inline const Setting<int> window_height{"window.height", Screen::kDefaultHeight,
                                        "height of the window at start, in pixels"};
// The start of the settings panel's display choices (engine/render/display_choice.h).
inline const Setting<bool> display_fullscreen{"display.fullscreen", false,
                                              "start in fullscreen (also --fullscreen, --windowed)"};
inline const Setting<bool> display_vsync{"display.vsync", true, "wait for the display's refresh to show a frame"};
inline const Setting<int> display_frame_cap{
    "display.frame_cap", -1,
    "frames a second at most, 1 to 1000: -1 the display's refresh rate (60 where unknown), 0 none; held whether or "
    "not vsync holds (--uncapped: none, and no vsync)"};

}  // namespace engine::settings
