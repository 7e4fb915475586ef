/*
 * Declares the stored defaults for fullscreen, vsync and the frame cap as typed settings, each
 * with its key and help text.
 */
#pragma once
// The window's display settings (settings.json), declared where the window reads them.
#include "engine/platform/settings.h"

namespace app::settings {

using engine::settings::Setting;

inline const Setting<bool> fullscreen{"display.fullscreen", false, "start in fullscreen (also --fullscreen, --windowed)"};
inline const Setting<bool> vsync{"display.vsync", true, "wait for the display's refresh to show a frame"};
// -1 and 0 are special values, so code reading this must handle them before dividing by it.
inline const Setting<int> frame_cap{"display.frame_cap", -1,
                                    "frames a second at most, 1 to 1000: -1 the display's refresh rate (60 where "
                                    "unknown), 0 none; held whether or not vsync holds (--uncapped: none, and no vsync)"};

}  // namespace app::settings
