#pragma once
// The two banner layouts the screens switch between, each made by the same calls in the same
// order wherever it is asked for.
#include "game/ads/ads_manager.h"

namespace game {

// Pause and the end-of-level panels: the top banner gives way to the top-right one beside the
// rectangle.
void show_panel_banners(AdsManager& ads);
// Play, and the menu's panels that carry no rectangle: the top banner alone.
void show_top_banner_alone(AdsManager& ads);

}  // namespace game
