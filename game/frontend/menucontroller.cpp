/*
 * Sets up the menu scene, refreshes its coin texts every frame and registers its fields and
 * operations with the engine. The setup resets sound and time scale, opens either the level list
 * or the main menu, and turns the stored truck and dog into indexes kept both in members and in
 * the shared state that gameplay reads. The short panel methods are mostly targets of delayed
 * calls, so they are registered by name along with the button commands.
 */
#include "game/frontend/menucontroller.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/world_limits.h"
#include "engine/platform/log.h"
#include "engine/prefs/prefs.h"
#include "engine/time/clock.h"
#include "game/ads/ads_manager.h"
#include "game/frontend/menu_helpers.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/scene_refs.h"
#include "game/state/pref_keys.h"

namespace game {

void Menucontroller::first_frame() {
    engine::AudioListener::set_volume(1);
    // The stage menu's SOUND switch pauses all output; this menu has no such switch, so a pause
    // left from there would silence it for the rest of the run. The stage menu sets its own
    // again when it opens.
    engine::AudioListener::set_paused(false);
    enable_level_buttons();
    if (mainCam)
        if (auto* animator = mainCam->get_component<engine::Animator>()) animator->set_enabled(false);
    // The scale is global, so a value left by another scene would otherwise slow or stop the menu.
    engine::Time::set_scale(1);

    // Read before it is cleared below: true opens the level list instead of the main menu, and the
    // clearing makes the flag count for one visit only.
    const bool next = GameController::isNext;
    show(loading_panel, false);
    AdsManager& ads = AdsManager::Instance();
    show(Car_selection, false);
    show(Level_panel, next);
    show(menu_panel, !next);
    ads.ShowBannerTop();
    ads.HideAdmobBannerRectangle();
    GameController::isNext = false;

    // Item 0 is owned from the start. Writing the same 1 again on later visits changes nothing.
    engine::prefs::set_int(keys::owned_car(0), 1);
    // A stored truck or dog past the lists (a store of another version) stands for item 0.
    index = index_or_first(*this, "Menucontroller.cars (stored \"car\")", engine::prefs::get_int(keys::car),
                           static_cast<int>(cars.size()));
    // The member and the shared value start out equal; selectColor and GameController::truck read
    // the shared one.
    Current_car = index;
    // The three lists are parallel, one entry per truck. Entries of the other trucks are not
    // hidden here, so they stay as the scene has them.
    for (const Objects* list : {&cars, &carsdetails, &carprice}) show(exact_entry(*list, index), true);
    if (engine::GameObject* truck = exact_entry(cars, index)) engine::log::debug("cars" + truck->name);

    engine::prefs::set_int(keys::owned_dog(0), 1);
    dogindex = index_or_first(*this, "Menucontroller.dogs (stored \"dog\")", engine::prefs::get_int(keys::dog),
                              static_cast<int>(dogs.size()));
    Current_dog = dogindex;
    // Unlike the truck, the selected dog's model is hidden when the menu starts.
    show(exact_entry(dogs, dogindex), false);
}

// Switches buttons on and never off, so those past the last open level keep the state the scene
// gave them. Child i belongs to level i + 1: a stored 3 enables children 0 to 3, which are levels
// 1 to 4.
void Menucontroller::enable_level_buttons() {
    if (!levels) return;
    // "levels" is the highest level completed: the one after it opens too. A value past the
    // buttons opens them all, a negative one still opens level 1.
    const int last = std::min(std::max(engine::prefs::get_int(keys::levels), 0),
                              static_cast<int>(levels->child_count()) - 1);
    // With no children, last is -1 and the loop does not run.
    for (int i = 0; i <= last; ++i)
        if (auto* button = levels->child(static_cast<size_t>(i))->get_component<engine::Button>())
            button->interactable = true;
}

// Rewrites all five texts from the stored total each frame, so a changed total shows up without
// any refresh call. Unset texts are skipped by show_coins.
void Menucontroller::frame() {
    for (auto* text : {&Total_coins, &cointext, &cointext2, &lvl_txt, &color_txt}) menu::show_coins(*text);
}

// Hides nothing itself, so a panel that was open stays open unless the caller closes it.
void Menucontroller::car_panel() { show(Car_selection, true); }

// Brings up the rectangle banner along with settings; first_frame and Level_selection hide that
// banner again.
void Menucontroller::SettingDelay() {
    AdsManager& ads = AdsManager::Instance();
    ads.ShowBannerTop();
    ads.ShowBannerRectangle();
    show(menu_panel, false);
    show(setting_panel, true);
}

void Menucontroller::LvladDelay() {
    show(dogselection, false);
    show(Level_panel, true);
}

void Menucontroller::Quit_Delay() {
    show(menu_panel, false);
    show(Quit_panel, true);
}

// Hides the two together, so one delayed call serves whichever of them is up.
void Menucontroller::neccoff() {
    show(necc, false);
    show(necc2, false);
}

ENGINE_REFLECT(Menucontroller, engine::Behaviour) {
    // A range applies to the field registered just before it, so each must stay directly behind
    // its field when entries are moved or added.
    r.field("menu_panel", &Menucontroller::menu_panel)
        .field("loading_panel", &Menucontroller::loading_panel)
        .field("Level_panel", &Menucontroller::Level_panel)
        .field("Quit_panel", &Menucontroller::Quit_panel)
        .field("necc", &Menucontroller::necc)
        .field("necc2", &Menucontroller::necc2)
        .field("setting_panel", &Menucontroller::setting_panel)
        .field("Car_selection", &Menucontroller::Car_selection)
        .field("dogselection", &Menucontroller::dogselection)
        .field("Color_panel", &Menucontroller::Color_panel)
        .field("buybutton", &Menucontroller::buybutton)
        .field("selectbutton", &Menucontroller::selectbutton)
        .field("buybutton2", &Menucontroller::buybutton2)
        .field("selectbutton2", &Menucontroller::selectbutton2)
        .field("levels", &Menucontroller::levels)
        .field("mainCam", &Menucontroller::mainCam)
        .field("cars", &Menucontroller::cars)
        .field("carsdetails", &Menucontroller::carsdetails)
        .field("carprice", &Menucontroller::carprice)
        .field("dogs", &Menucontroller::dogs)
        .field("dogprice", &Menucontroller::dogprice)
        .field("car_prices", &Menucontroller::car_prices)
        .range(engine::NumberRange::up_to(engine::limits::kCoins))
        .field("dog_prices", &Menucontroller::dog_prices)
        .range(engine::NumberRange::up_to(engine::limits::kCoins))
        .field("Total_coins", &Menucontroller::Total_coins)
        .field("cointext", &Menucontroller::cointext)
        .field("cointext2", &Menucontroller::cointext2)
        .field("lvl_txt", &Menucontroller::lvl_txt)
        .field("color_txt", &Menucontroller::color_txt)
        .field("Carbody", &Menucontroller::Carbody)
        .field("ColorBtn", &Menucontroller::ColorBtn)
        .field("cardefaultcolor", &Menucontroller::cardefaultcolor)
        .range(engine::NumberRange::from(0, 1))
        .field("cardefault", &Menucontroller::cardefault)
        .field("index", &Menucontroller::index)
        .range(engine::NumberRange::from(0, engine::limits::kCount))
        .field("dogindex", &Menucontroller::dogindex)
        .range(engine::NumberRange::from(0, engine::limits::kCount));
    // Level_selection passes "NewLvlDelay" to invoke, and NewLvlDelay passes "lvl_delay". The
    // compiler does not compare these strings, so a rename has to be made in both places.
    r.operation("Button_string", &Menucontroller::Button_string)
        .operation("selectColor", &Menucontroller::selectColor)
        .operation("Level_selection", &Menucontroller::Level_selection)
        .operation("car_panel", &Menucontroller::car_panel)
        .operation("LvladDelay", &Menucontroller::LvladDelay)
        .operation("SettingDelay", &Menucontroller::SettingDelay)
        .operation("Quit_Delay", &Menucontroller::Quit_Delay)
        .operation("neccoff", &Menucontroller::neccoff)
        .operation("NewLvlDelay", &Menucontroller::NewLvlDelay)
        .operation("lvl_delay", &Menucontroller::lvl_delay);
}

}  // namespace game
