#pragma once
// The simulated ads as the player meets them: house ads for the game's own trucks, dogs and
// stage mode in the places and sizes the networks' layout gives, each with its "Ad" mark; a
// full-screen card covers everything, with its close button once the card has one, and a
// video plays a short chase with its countdown.
#include <vector>

#include "app/window/ui_renderer.h"

namespace app {

// In the UI's screen pixels (origin bottom-left), in drawing order.
std::vector<OverlayRect> ad_overlays(int width, int height);

}  // namespace app
