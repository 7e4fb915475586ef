#pragma once
// How much the 3D view may cost: multisampling (4 samples a pixel, smooth edges) and the
// grounds' detail. The settings file gives the start (display.multisampling,
// display.ground_detail); the settings panel's choice is kept in the preference store and wins
// over it. Each starts on where the frame budget holds it: everywhere but on a renderer that
// draws on the processor, which spends its frame filling pixels.
namespace engine::quality {

inline constexpr int kAuto = -1;  // on unless the renderer draws on the processor

struct Choice {
    int multisampling = kAuto;  // 0 off, 1 on, or kAuto
    int ground_detail = kAuto;  // the same
    bool operator==(const Choice&) const = default;
};

// The store's choice over the settings file's.
Choice chosen();
// Kept in the store; the window follows at its next frame.
void choose(const Choice& choice);

// Whether one of a choice's effects (0, 1 or kAuto) is on, on a renderer that does (or does not)
// draw on the processor.
bool on(int effect, bool software_renderer);

// What the window drew the last frame, for the settings panel to show: multisampled or not (not
// also where the driver cannot).
void report_multisampled(bool on);
bool shown_multisampled();

}  // namespace engine::quality
