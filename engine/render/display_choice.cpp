/*
 * Merges the player's stored display choices with the settings file's and writes new ones back.
 * Reads check the store on each call and fall back to the settings, so nothing is cached here but
 * the last Outcome, which report() replaces and outcome() hands out. Frame caps and scales are
 * checked on the way in and on the way out, since either source may hold a value out of range.
 */
#include "engine/render/display_choice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/run_state.h"
#include "engine/platform/target.h"
#include "engine/prefs/prefs.h"
#include "engine/render/screen_settings.h"

namespace engine::display {

namespace {
constexpr const char* kFullscreen = "fullscreen";
constexpr const char* kVsync = "vsync";
constexpr const char* kFrameCap = "frame_cap";
constexpr const char* kRenderScale = "render_scale";  // in percent, 0 automatic
constexpr std::array<int, 6> kSteps{kDisplayRate, 30, 60, 120, 144, kNoCap};
constexpr std::array<float, 5> kScaleSteps{kAutoScale, 1.f, 0.9f, 0.8f, 2.f / 3};

// The range takes in both special values, -1 (display rate) and 0 (no cap).
bool meaningful(int cap) { return cap >= kDisplayRate && cap <= kMaxFrameCap; }

int cap_from_settings(bool report) {
    const int cap = settings::display_frame_cap();
    if (meaningful(cap)) return cap;
    if (report)
        log::warning("Setting " + settings::display_frame_cap.path() + ": " + std::to_string(cap) +
                     " is not a frame rate (-1, 0, or 1 to " + std::to_string(kMaxFrameCap) + "); its default stays (" +
                     std::to_string(settings::display_frame_cap.fallback()) + ")");
    return settings::display_frame_cap.fallback();
}

// has_key tells a stored 0, meaning off, from no choice at all.
bool stored_flag(const char* key, bool otherwise) { return prefs::has_key(key) ? prefs::get_int(key) != 0 : otherwise; }

Outcome last;
const RunState::Piece piece{RunState::kModules, [] { last = Outcome{}; }};
}  // namespace

Choice chosen(bool report) {
    Choice c;
    c.fullscreen = stored_flag(kFullscreen, settings::display_fullscreen());
    c.vsync = stored_flag(kVsync, settings::display_vsync());
    c.frame_cap = cap_from_settings(report);
    // A stored cap out of range is passed over without a log line, leaving the one from the
    // settings.
    if (prefs::has_key(kFrameCap) && meaningful(prefs::get_int(kFrameCap))) c.frame_cap = prefs::get_int(kFrameCap);
    return c;
}

void choose(const Choice& c) {
    prefs::set_int(kFullscreen, c.fullscreen ? 1 : 0);
    prefs::set_int(kVsync, c.vsync ? 1 : 0);
    // A cap out of range, such as 5000, is stored as the display's rate.
    prefs::set_int(kFrameCap, meaningful(c.frame_cap) ? c.frame_cap : kDisplayRate);
}

std::span<const int> cap_steps() { return kSteps; }

float chosen_render_scale() {
    // The file's scale is kept to the floor where it is used; the store's a share it can hold.
    if (prefs::has_key(kRenderScale)) {
        const int percent = prefs::get_int(kRenderScale);
        if (percent >= 0 && percent <= 100) return static_cast<float>(percent) / 100;
    }
    // A negative scale in the settings becomes 0, which is automatic.
    return std::max(0.f, static_cast<float>(settings::render_scale()));
}

void choose_render_scale(float scale) {
    // Stored as whole percent, so 2/3 is kept as 67 and reads back as 0.67.
    prefs::set_int(kRenderScale, static_cast<int>(std::lround(std::clamp(scale, 0.f, 1.f) * 100)));
}

std::span<const float> render_scale_steps() { return kScaleSteps; }

// Only the three window choices depend on the platform; every other name gives true.
bool can_set(std::string_view what) {
    const bool window_mode = what == kFullscreen || what == kVsync || what == kFrameCap;
    return !window_mode || platform::kDisplayModes;
}

void report(const Outcome& outcome) { last = outcome; }
const Outcome& outcome() { return last; }

}  // namespace engine::display
