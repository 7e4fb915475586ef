#include "app/window/display_mode.h"

#include "app/window/display_settings.h"
#include "app/window/gl_context.h"
#include "app/window/window_app.h"
#include "engine/platform/log.h"

namespace app {

namespace {
// The frame_cap setting, or its default when the file's value means nothing.
int frame_cap_setting() {
    const int cap = settings::frame_cap();
    if (cap >= -1 && cap <= kMaxFrameCap) return cap;
    engine::log::warning("Setting " + settings::frame_cap.path() + ": " + std::to_string(cap) +
                         " is not a frame rate (-1, 0, or 1 to " + std::to_string(kMaxFrameCap) + "); its default stays (" +
                         std::to_string(settings::frame_cap.fallback()) + ")");
    return settings::frame_cap.fallback();
}

std::string cap_words(double fps, int setting, int refresh_hz) {
    if (fps <= 0) return "no frame cap";
    std::string out = "at most " + std::to_string(static_cast<int>(fps)) + " frames a second";
    if (setting < 0) out += refresh_hz > 0 ? " (the display's refresh rate)" : " (the display's refresh rate is unknown)";
    return out;
}
}  // namespace

FramePacer start_display(GlWindow& window, const WindowOptions& options, bool fixed_frames) {
    const bool full = options.fullscreen.value_or(settings::fullscreen());
    window.set_fullscreen(full);
    const bool want_vsync = !options.uncapped && settings::vsync();
    const bool vsync_held = window.set_vsync(want_vsync);
    const int setting = frame_cap_setting();
    const int refresh = window.refresh_rate();
    const double fps = options.uncapped ? 0 : frame_cap(setting, refresh);
    std::string line = std::string("Window: ") + (full ? "fullscreen" : "windowed") + ", vsync " +
                       (want_vsync ? (vsync_held ? "on" : "refused by the display's driver") : "off") + ", " +
                       cap_words(fps, setting, refresh);
    if (options.uncapped) line += " (--uncapped)";
    else if (fixed_frames && fps > 0) line += ", not held in a run of a fixed number of frames";
    engine::log::info(line);
    return FramePacer(fixed_frames ? 0 : fps);
}

}  // namespace app
