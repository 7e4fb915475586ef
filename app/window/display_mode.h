#pragma once
// How the window shows its frames: fullscreen or not, vsync, and the frame-rate cap. At start
// the command line's flags over the player's choice (engine/render/display_choice.h); after
// that, each change the settings panel (or F11, engine/render/display_keys.h) makes, at the next frame.
#include "app/window/frame_pacer.h"
#include "engine/render/display_choice.h"

namespace app {

class GlWindow;
struct WindowOptions;

class DisplayMode {
public:
    // A run of a fixed number of frames (tests, screenshots) is never held to the cap.
    DisplayMode(const WindowOptions& options, bool fixed_frames);

    // Sets the window and logs what it got in one line ("Window: windowed, vsync on, at most
    // 60 frames a second (the display's refresh rate)").
    void start(GlWindow& window);
    // Once a frame: what the player changed since, applied.
    void follow(GlWindow& window);
    // Before a frame is shown.
    void wait() { pacer_.wait(); }

private:
    void apply(GlWindow& window, const engine::display::Choice& wanted);

    bool uncapped_;
    bool fixed_frames_;
    std::optional<bool> fullscreen_flag_;
    engine::display::Choice seen_;     // the player's choice, as last read
    engine::display::Choice applied_;  // what the window was set to
    FramePacer pacer_{0};
};

}  // namespace app
