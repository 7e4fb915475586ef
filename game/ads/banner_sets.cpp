/*
 * Switches banner layouts by hiding first, since HideAdmobBannerTop() takes down both strips,
 * including the one shown next.
 */
#include "game/ads/banner_sets.h"

namespace game {

void show_panel_banners(AdsManager& ads) {
    ads.HideAdmobBannerTop();
    ads.showBannerTopright();
    ads.ShowBannerRectangle();
}

void show_top_banner_alone(AdsManager& ads) {
    ads.HideAdmobBannerRectangle();
    ads.HideAdmobBannerTop();
    ads.ShowBannerTop();
}

}  // namespace game
