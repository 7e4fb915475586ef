#pragma once
// Sits in the first scene: carries the network identifiers from the scene file to the
// coordinator and starts it. The banners load shown; the screens show them when they want.
#include <string>

#include "engine/core/behaviour.h"
#include "game/ads/ads_manager.h"

namespace game {

class InitializeAdsManager : public engine::Behaviour {
    ENGINE_CLASS(InitializeAdsManager)
public:
    BannerPos myBannerPosition = BannerPos::Bottom;
    std::string myAdmobAppID;
    std::string myAdmobBannerID1;
    std::string myAdmobBannerID2;
    std::string myAdmobIntersID;
    std::string myAdmobRewardedID;
    std::string myOrbitGameID;

    void first_frame() override;
};

}  // namespace game
