// Paint and level launch: the paint swatches and the level buttons.
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "game/ads/ads_manager.h"
#include "game/frontend/menu_helpers.h"
#include "game/frontend/menucontroller.h"
#include "game/gameplay/scene_refs.h"
#include "services/analytics/analytics.h"

namespace game {

namespace {
constexpr int kOwnColour = 5;  // the swatch that gives the truck back its own colour
}  // namespace

void Menucontroller::selectColor(int i) {
    colorno = i;
    // The confirmed truck is painted, not the one on show; its body material is shared by
    // every model of that truck for the rest of the run.
    const int car = Current_car;
    if (car < 0 || car >= static_cast<int>(Carbody.size()) || !Carbody[static_cast<size_t>(car)]) return;
    engine::Material& body = *Carbody[static_cast<size_t>(car)];
    if (i >= 0 && i < kOwnColour && i < static_cast<int>(ColorBtn.size())) {
        if (const engine::Button* swatch = ColorBtn[static_cast<size_t>(i)].get())
            if (const engine::Image* image = menu::swatch_image(*swatch)) body.color = image->color;
    } else if (i == kOwnColour && car < static_cast<int>(cardefaultcolor.size())) {
        body.color = cardefaultcolor[static_cast<size_t>(car)];
    }
}

void Menucontroller::Level_selection(int level) {
    Current_level = level;
    invoke("NewLvlDelay", 0.1f);
    services::analytics::send("level_start", {{"level_index", Current_level}});
    AdsManager& ads = AdsManager::Instance();
    ads.HideAdmobBannerTop();
    ads.ShowBannerTop();
    ads.ShowInterstitial();
    ads.HideAdmobBannerRectangle();
}

void Menucontroller::NewLvlDelay() {
    show(loading_panel, true);
    invoke("lvl_delay", 5.f);
}

void Menucontroller::lvl_delay() {
    engine::SceneManager& scenes = engine::Engine::get().scenes();
    scenes.load(scenes.current_index() + 1);
}

}  // namespace game
