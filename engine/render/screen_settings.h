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
// 0 (or none): chosen by the frame rate (engine/render/resolution_scale.h). The settings panel's
// choice, kept in the store, wins (engine/render/display_choice.h).
inline const Setting<double> render_scale{"window.render_scale", 0.0,
                                          "the 3D view's resolution as a share of the window's, from 0.67 to 1 in a "
                                          "1920x1080 window (never below 1280x720); 0 chooses it by the frame rate"};
// The start of the settings panel's quality choices (engine/render/quality_choice.h).
inline const Setting<int> display_multisampling{
    "display.multisampling", -1,
    "smooth the 3D view's edges with 4 samples a pixel: 1 on, 0 off, -1 on unless the renderer draws on the "
    "processor"};
inline const Setting<int> display_ground_detail{
    "display.ground_detail", -1,
    "grounds show the patches and grain of their kind: 1 on, 0 off, -1 on unless the renderer draws on the "
    "processor"};

}  // namespace engine::settings
