#pragma once
// How the window shows its frames: fullscreen or not, vsync, and the frame-rate cap, from the
// command line's flags over the settings file.
#include "app/window/frame_pacer.h"

namespace app {

class GlWindow;
struct WindowOptions;

// Sets the window as asked and logs what it got in one line ("Window: windowed, vsync on, at
// most 60 frames a second (the display's refresh rate)"). A run of a fixed number of frames
// (tests, screenshots, benchmarks) is never held to the cap. The pacer holds the rest.
FramePacer start_display(GlWindow& window, const WindowOptions& options, bool fixed_frames);

}  // namespace app
