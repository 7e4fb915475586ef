#pragma once
// How the player wants the window to show its frames: fullscreen, vsync, the frame-rate cap and
// the 3D view's resolution scale. The settings file gives the start (display.*,
// window.render_scale); the settings panel's choice is kept in the preference store and wins
// over it. The window follows a change at its next frame and tells
// back what the display's driver made of it, for the panel to show.
#include <span>
#include <string_view>

namespace engine::display {

inline constexpr int kDisplayRate = -1;  // the cap: the display's refresh rate (60 where unknown)
inline constexpr int kNoCap = 0;
inline constexpr int kMaxFrameCap = 1000;

struct Choice {
    bool fullscreen = false;
    bool vsync = true;
    int frame_cap = kDisplayRate;  // frames a second, or kDisplayRate, or kNoCap
    bool operator==(const Choice&) const = default;
};

// The store's choice over the settings file's; a frame cap that means nothing reads as its
// default (and is logged when `report`, once a run at start).
Choice chosen(bool report = false);
// Kept in the store; the window follows at its next frame.
void choose(const Choice& choice);

// The caps the settings panel goes through, in order.
std::span<const int> cap_steps();

// The 3D view's resolution: automatic (kAutoScale, the frame rate chooses) or a share of the
// window's width and height, which the window keeps to its floor (engine/render/resolution_scale.h).
inline constexpr float kAutoScale = 0;
float chosen_render_scale();
void choose_render_scale(float scale);
// The scales the settings panel goes through, in order: automatic, then 1 down to 2/3.
std::span<const float> render_scale_steps();

// Whether the player can set a choice of the settings panel's display column on this platform
// ("fullscreen", "vsync", "frame_cap", "render_scale", "multisampling", "ground_detail"):
// the panel shows only those (engine/platform/target.h says why).
bool can_set(std::string_view what);

// What the window got, the last time it applied a choice.
struct Outcome {
    bool vsync_refused = false;  // vsync was asked for and the driver would not
    int refresh_hz = 0;          // the display's, 0 where SDL does not know it
};
void report(const Outcome& outcome);
const Outcome& outcome();

}  // namespace engine::display
