#pragma once
// The HUD's pictures, drawn as vector shapes the first time they are shown: white on clear,
// so an image's colour tints them. Textures "icon_pause", "icon_camera", "icon_wheel", "icon_arrows",
// "icon_left", "icon_right", "icon_accelerate", "icon_brake", "icon_reverse",
// "icon_handbrake", "icon_arrow", "icon_flag", "steering_wheel", the steering-mode toggle's
// "toggle_arrows" and "toggle_wheel" (on their own pad), and the rounded backgrounds
// "ui_rounded" and "ui_panel_rounded".
#include <string>
#include <vector>

#include "engine/core/assets.h"

namespace engine {

// Adds them, each drawn when first looked for; returns their names, so the UI can offer each as a sprite of the same name.
std::vector<std::string> add_hud_icon_textures(Assets& assets);

}  // namespace engine
