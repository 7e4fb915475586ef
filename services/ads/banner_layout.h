#pragma once
// Where a banner of network A stands on a screen of the given size (pixels from the top-left):
// the HUD keeps its controls out of these.
#include "services/ads/network_a.h"
#include "services/ads/placeholder.h"

namespace services::ads {

ScreenRect banner_rect(BannerSize size, AdPosition position, float screen_w, float screen_h);

}  // namespace services::ads
