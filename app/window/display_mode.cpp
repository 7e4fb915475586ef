/*
 * Combines the command line's flags with the player's display choice and sets the window and the
 * frame pacer from the result. start() runs first and records both the choice read and the
 * settings applied; follow() then compares new choices with the first and changes the second.
 */
#include "app/window/display_mode.h"

#include <string>

#include "app/window/gl_context.h"
#include "app/window/window_app.h"
#include "engine/platform/log.h"

namespace app {

namespace display = engine::display;

namespace {
std::string cap_words(double fps, int setting, int refresh_hz) {
    // Zero or less means no cap, the same meaning the pacer is given.
    if (fps <= 0) return "no frame cap";
    std::string out = "at most " + std::to_string(static_cast<int>(fps)) + " frames a second";
    if (setting == display::kDisplayRate)
        out += refresh_hz > 0 ? " (the display's refresh rate)" : " (the display's refresh rate is unknown)";
    return out;
}
}  // namespace

DisplayMode::DisplayMode(const WindowOptions& options, bool fixed_frames)
    : uncapped_(options.uncapped), fixed_frames_(fixed_frames), fullscreen_flag_(options.fullscreen) {}

void DisplayMode::start(GlWindow& window) {
    seen_ = display::chosen(true);
    display::Choice wanted = seen_;
    // A fullscreen flag, when given, wins over the stored choice in either direction.
    wanted.fullscreen = fullscreen_flag_.value_or(wanted.fullscreen);
    if (uncapped_) {
        wanted.vsync = false;
        wanted.frame_cap = display::kNoCap;
    }
    apply(window, wanted);
}

void DisplayMode::follow(GlWindow& window) {
    const display::Choice now = display::chosen();
    // Compared with the last choice read, not with what was applied, so a flag that differs from
    // the choice does not count as a change.
    if (now == seen_) return;
    // Only what changed: the flags keep the rest for this run.
    display::Choice wanted = applied_;
    // With --uncapped, toggling fullscreen leaves vsync off and the cap absent, since those two
    // did not change.
    if (now.fullscreen != seen_.fullscreen) wanted.fullscreen = now.fullscreen;
    if (now.vsync != seen_.vsync) wanted.vsync = now.vsync;
    if (now.frame_cap != seen_.frame_cap) wanted.frame_cap = now.frame_cap;
    seen_ = now;
    apply(window, wanted);
}

void DisplayMode::apply(GlWindow& window, const display::Choice& wanted) {
    window.set_fullscreen(wanted.fullscreen);
    // The driver may refuse vsync, so the result is kept for the report and the log.
    const bool vsync_held = window.set_vsync(wanted.vsync);
    const int refresh = window.refresh_rate();
    const double fps = frame_cap(wanted.frame_cap, refresh);
    applied_ = wanted;
    // A new pacer replaces the old one, with 0 for a run of fixed length.
    pacer_ = FramePacer(fixed_frames_ ? 0 : fps);
    display::report({wanted.vsync && !vsync_held, refresh});
    std::string line = std::string("Window: ") + (wanted.fullscreen ? "fullscreen" : "windowed") + ", vsync " +
                       (wanted.vsync ? (vsync_held ? "on" : "refused by the display's driver") : "off") + ", " +
                       cap_words(fps, wanted.frame_cap, refresh);
    if (uncapped_) line += " (--uncapped)";
    if (fixed_frames_ && fps > 0) line += ", not held in a run of a fixed number of frames";
    engine::log::info(line);
}

}  // namespace app
