/*
 * Copies the scene's identifiers into the shared coordinator on the first frame, starts it and
 * hides its banners. The copy must precede InitializeAds(), which reads the identifiers while
 * creating the ads.
 */
#include "game/ads/initialize_ads_manager.h"

namespace game {

void InitializeAdsManager::first_frame() {
    AdsManager& ads = AdsManager::Instance();
    ads.BannerPosition = myBannerPosition;
    ads.AdmobAppID = myAdmobAppID;
    ads.AdmobBannerID = myAdmobBannerID1;
    ads.RectBannerID = myAdmobBannerID2;
    ads.AdmobIntersID = myAdmobIntersID;
    ads.myAdmobRewardedID = myAdmobRewardedID;
    ads.OrbitGameID = myOrbitGameID;
    ads.InitializeAds();
    // Must follow InitializeAds(), which creates the views. On a repeat visit that call returns at
    // once, but the hiding still happens.
    ads.HideAdmobBannerTop();
    ads.HideAdmobBannerRectangle();
}

ENGINE_REFLECT(InitializeAdsManager, engine::Behaviour) {
    r.field("myBannerPosition", &InitializeAdsManager::myBannerPosition)
        .field("myAdmobAppID", &InitializeAdsManager::myAdmobAppID)
        .field("myAdmobBannerID1", &InitializeAdsManager::myAdmobBannerID1)
        .field("myAdmobBannerID2", &InitializeAdsManager::myAdmobBannerID2)
        .field("myAdmobIntersID", &InitializeAdsManager::myAdmobIntersID)
        .field("myAdmobRewardedID", &InitializeAdsManager::myAdmobRewardedID)
        .field("myOrbitGameID", &InitializeAdsManager::myOrbitGameID);
}

}  // namespace game
