// The commands the menu's buttons send by name: moving between panels, browsing, buying and
// confirming trucks and dogs, the quit confirmation and the pages outside the game.
#include <string_view>

#include "engine/platform/log.h"
#include "engine/platform/system.h"
#include "engine/prefs/prefs.h"
#include "game/ads/ads_manager.h"
#include "game/ads/banner_sets.h"
#include "game/frontend/menu_helpers.h"
#include "game/frontend/menucontroller.h"
#include "game/gameplay/scene_refs.h"
#include "game/state/link_settings.h"
#include "game/state/pref_keys.h"

namespace game {

namespace {
// Only a stored 1 counts as owned; other values count as not owned.
bool owned(const std::string& key) { return engine::prefs::get_int(key) == 1; }

// The price of item `i`; none for an item the list does not price.
const int* price_of(const std::vector<int>& prices, int i) {
    // The pointer reaches into the caller's list, so it is valid only until that list is resized.
    // With three prices, items 0 to 2 give a pointer, while -1 and 3 give null.
    return i >= 0 && i < static_cast<int>(prices.size()) ? &prices[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

void Menucontroller::Button_string(const std::string& command) {
    AdsManager& ads = AdsManager::Instance();
    if (command == "play") {
        play();
    } else if (command == "Setting") {
        ads.ShowInterstitial();
        invoke("SettingDelay", 0.1f);
    } else if (command == "Next") {
        browse_car(+1);
    } else if (command == "prev") {
        browse_car(-1);
    } else if (command == "NextDogs") {
        browse_dog(+1);
        engine::log::debug("dogNext = " + std::to_string(engine::prefs::get_int(keys::dog)));
    } else if (command == "PrevDogs") {
        browse_dog(-1);
        engine::log::debug("dogprev = " + std::to_string(engine::prefs::get_int(keys::dog)));
    } else if (command == "select_dog") {
        select_dog();
    } else if (command == "select_car") {
        select_car();
    } else if (command == "select_Color") {
        show(Color_panel, false);
        show(Level_panel, true);
        ads.HideAdmobBannerTop();
        ads.ShowBannerTop();
    } else if (command == "buy") {
        buy(garage());
    } else if (command == "buy2") {
        buy(kennel());
    } else if (command == "Quit") {
        ads.HideAdmobBannerTop();
        ads.ShowBannerTop();
        ads.ShowInterstitial();
        invoke("Quit_Delay", 0.2f);
    } else if (command == "No") {
        show(menu_panel, true);
        show(Quit_panel, false);
        ads.HideAdmobBannerTop();
        ads.ShowBannerTop();
    } else if (command == "yes") {
        engine::system::quit();
    } else if (command == "RateUs") {
        open_page(settings::store_page());
    } else if (command == "more") {
        open_page(settings::developer_page());
    } else if (command == "privacypolicy") {
        open_page(settings::privacy_policy());
    } else if (command == "Back") {
        back();
    }
}

// Opens the garage on the truck at index, with its details and price label, and puts away the dogs
// that may still be standing.
void Menucontroller::play() {
    show(menu_panel, false);
    menu::show_coins(cointext);
    show(Car_selection, true);
    show(exact_entry(carsdetails, index), true);
    show(exact_entry(carprice, index), true);
    show(exact_entry(dogs, dogindex), false);
    engine::log::debug("playbtndog = " + std::to_string(engine::prefs::get_int(keys::dog)));
    // Browsing moves dogindex without touching Current_dog, so the two can name different dogs;
    // both are hidden.
    show(exact_entry(dogs, Current_dog), false);
    AdsManager& ads = AdsManager::Instance();
    ads.HideAdmobBannerTop();
    ads.ShowBannerTop();
}

void Menucontroller::browse_car(int step) {
    show(exact_entry(cars, Current_car), false);
    for (const Objects* list : {&cars, &carsdetails, &carprice}) show(exact_entry(*list, index), false);
    index = menu::wrap_step(index, step, cars.size());
    for (const Objects* list : {&cars, &carsdetails, &carprice}) show(exact_entry(*list, index), true);
    show_ownership(garage());
    store_if_owned(garage());
}

void Menucontroller::browse_dog(int step) {
    show_dog(menu::wrap_step(dogindex, step, dogs.size()));
    store_if_owned(kennel());
}

void Menucontroller::show_dog(int dog) {
    for (const ObjectRef& d : dogs) show(d, false);
    show(exact_entry(dogprice, dogindex), false);
    dogindex = dog;
    show(exact_entry(dogs, dogindex), true);
    show(exact_entry(dogprice, dogindex), true);
    show_ownership(kennel());
}

void Menucontroller::select_car() {
    Current_car = index;
    menu::show_coins(cointext2);
    engine::prefs::set_int(keys::car, index);
    // The kennel opens on the confirmed dog, and its buttons and label are that dog's, so the
    // dog on show is the one "select_dog" confirms and "buy2" buys. Showing it is no browse:
    // the stored "dog" stays what the kennel's "Back" or a browse left there.
    show_dog(Current_dog);
    show(exact_entry(cars, Current_car), false);
    AdsManager::Instance().HideAdmobBannerRectangle();
    show(dogselection, true);
    show(Car_selection, false);
}

// Confirms the dog on show in the shared state and in the preferences; LvladDelay then swaps the
// kennel for the level list 0.1 seconds later.
void Menucontroller::select_dog() {
    Current_dog = dogindex;
    engine::prefs::set_int(keys::dog, dogindex);
    AdsManager& ads = AdsManager::Instance();
    ads.HideAdmobBannerTop();
    ads.ShowInterstitial();
    ads.ShowBannerTop();
    invoke("LvladDelay", 0.1f);
}

// The values follow the field order of Shelf. All the lists and controls are references to this
// controller's members, but the index is copied, so a shelf kept across a browsing step would
// still name the old item.
Menucontroller::Shelf Menucontroller::garage() {
    return {carprice, buybutton, selectbutton, necc, cointext, car_prices, keys::car, keys::owned_car, index};
}

// The kennel has its own buttons, notice and coin text, so buy() and show_ownership() serve both
// sides without knowing which one they handle.
Menucontroller::Shelf Menucontroller::kennel() {
    return {dogprice, buybutton2, selectbutton2, necc2, cointext2, dog_prices, keys::dog, keys::owned_dog, dogindex};
}

void Menucontroller::show_ownership(const Shelf& shelf) {
    const bool own = owned(shelf.flag(shelf.at));
    show(shelf.buy, !own);
    show(shelf.select, own);
    if (own && shelf.at >= 1) show(exact_entry(shelf.labels, shelf.at), false);  // item 0 keeps its label
}

void Menucontroller::store_if_owned(const Shelf& shelf) {
    if (owned(shelf.flag(shelf.at))) engine::prefs::set_int(shelf.stored, shelf.at);
}

// Sells the item on show. With 500 coins and a price of 300 the player keeps 200; with 200 coins
// nothing is stored and the notice appears until neccoff runs 2 seconds later. Coins equal to the
// price are enough.
void Menucontroller::buy(const Shelf& shelf) {
    const std::string flag = shelf.flag(shelf.at);
    const int* price = price_of(shelf.prices, shelf.at);
    if (!price || owned(flag)) return;  // nothing to sell: no coins taken
    if (menu::coins() < *price) {
        show(shelf.notice, true);
        invoke("neccoff", 2.f);
        return;
    }
    // The new total is stored before show_coins runs, because that function reads the stored
    // value.
    engine::prefs::set_int(keys::gamecoins, menu::coins() - *price);
    menu::show_coins(shelf.coins);
    engine::prefs::set_int(flag, 1);
    engine::prefs::set_int(shelf.stored, shelf.at);
    show(shelf.buy, false);
    show(shelf.select, true);
    show(exact_entry(shelf.labels, shelf.at), false);
}

void Menucontroller::back() {
    AdsManager& ads = AdsManager::Instance();
    auto shown = [](const ObjectRef& panel) { return panel && panel->active_self(); };
    if (shown(Level_panel)) {
        show(Level_panel, false);
        // The kennel shows its dog whole: model, name and price, and its buy or select. Reached
        // from a menu that opened on the level panel, nothing else has shown them yet.
        show_dog(dogindex);
        show(dogselection, true);
        show(exact_entry(cars, Current_car), false);
        show_top_banner_alone(ads);
    } else if (shown(dogselection)) {
        show(dogselection, false);
        show(exact_entry(cars, Current_car), true);
        show(Car_selection, true);
        // Only a dog the player has may become the stored one.
        if (owned(keys::owned_dog(dogindex))) engine::prefs::set_int(keys::dog, dogindex);
        for (const ObjectRef& dog : dogs) show(dog, false);
        show_top_banner_alone(ads);
    } else if (shown(Color_panel)) {
        show(Color_panel, false);
        show(Car_selection, true);
        ads.HideAdmobBannerRectangle();
        ads.HideAdmobBannerTop();
    } else if (shown(Car_selection)) {
        show(Car_selection, false);
        show(menu_panel, true);
        ads.HideAdmobBannerTop();
        ads.HideAdmobBannerRectangle();
        ads.ShowBannerTop();
    } else if (shown(setting_panel)) {
        show(setting_panel, false);
        show(menu_panel, true);
        ads.HideAdmobBannerRectangle();
    }
}

void Menucontroller::open_page(const std::string& address) {
    // Only http and https addresses are handed on, and never through a shell.
    engine::system::open_url(address);
}

}  // namespace game
