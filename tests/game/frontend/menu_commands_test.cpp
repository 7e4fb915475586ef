// The garage's and the kennel's commands: browsing, ownership, buying, confirming, "Back",
// the quit confirmation and the pages outside the game.
#include "engine/platform/log.h"
#include "game/state/link_settings.h"
#include "tests/game/frontend/menu_fixture.h"

namespace game::test {
namespace {

// The tests drive the menu by command name, as its buttons would, and read the result from the
// panels on show, the stored preferences and the confirmed choice in Menucontroller.
class MenuCommands : public MenuFixture {
protected:
    // The main menu to the garage, then `browse` steps of "Next".
    void garage(int browse = 0) {
        // Starting the menu again leaves stored preferences alone, so a test sets coins and
        // ownership first and then calls this or kennel().
        start_menu();
        command("play");
        for (int i = 0; i < browse; ++i) command("Next");
    }
    void kennel(int browse = 0) {
        garage();
        // The way to the kennel confirms the truck on show. With no browsing before it that is
        // truck 0, so Current_car ends up 0.
        command("select_car");
        for (int i = 0; i < browse; ++i) command("NextDogs");
    }
    bool garage_buy() { return shown("Canvas/Garage/Buy"); }
    bool garage_select() { return shown("Canvas/Garage/Select"); }
    bool kennel_buy() { return shown("Canvas/Kennel/Buy"); }
    bool kennel_select() { return shown("Canvas/Kennel/Select"); }
};

TEST_F(MenuCommands, BrowsingWrapsAtBothEndsAndShowsOneModelAtATime) {
    garage();
    command("prev");
    // There are six trucks, 0 to 5, and five dogs, 0 to 4. The lists hold the index of each model
    // on show, so comparing with one number also proves the others are hidden.
    EXPECT_EQ(trucks_shown(), std::vector<int>{5});
    command("Next");
    EXPECT_EQ(trucks_shown(), std::vector<int>{0});
    command("select_car");
    command("PrevDogs");
    EXPECT_EQ(dogs_shown(), std::vector<int>{4});
    command("NextDogs");
    EXPECT_EQ(dogs_shown(), std::vector<int>{0});
    EXPECT_TRUE(engine::log::contains("dogprev = 0"));
    EXPECT_TRUE(engine::log::contains("dogNext = 0"));
}

TEST_F(MenuCommands, BrowsingShowsBuyOrSelectByOwnershipAndStoresOnlyOwnedItems) {
    // Ownership is a preference named after the shop and the item, with 1 for owned.
    set_pref("car2", 1);
    garage(1);  // truck 1, for sale
    EXPECT_TRUE(garage_buy());
    EXPECT_FALSE(garage_select());
    EXPECT_TRUE(shown("Canvas/Garage/Price1"));
    EXPECT_TRUE(shown("Canvas/Garage/Details1"));
    // Truck 1 is not owned, so looking at it leaves the stored choice at 0. Moving on to truck 2
    // stores 2.
    EXPECT_EQ(pref("car"), 0);
    command("Next");  // truck 2, owned
    EXPECT_FALSE(garage_buy());
    EXPECT_TRUE(garage_select());
    EXPECT_FALSE(shown("Canvas/Garage/Price2"));
    EXPECT_EQ(pref("car"), 2);
    EXPECT_EQ(Menucontroller::Current_car, 0);  // only "select_car" confirms
    // From truck 2 the four steps pass 3, 4 and 5 and end on 0. It counts as owned without a
    // stored purchase, and unlike truck 2 it keeps its price label.
    for (int i = 0; i < 4; ++i) command("Next");  // round to truck 0: its label stays
    EXPECT_TRUE(shown("Canvas/Garage/Price0"));
    EXPECT_TRUE(garage_select());
}

TEST_F(MenuCommands, AnItemCostsItsOwnPriceAndIsRefusedBelowIt) {
    struct Case {
        const char* shop;
        int item, coins;
        bool bought;
        int coins_after;
    };
    // Truck prices 1000 2000 3000 3500 6000, dog prices 1000 2000 3000 4000.
    for (Case c : {Case{"car", 1, 999, false, 999}, Case{"car", 1, 1000, true, 0}, Case{"car", 5, 5999, false, 5999},
                   Case{"car", 5, 7000, true, 1000}, Case{"car", 4, 3500, true, 0}, Case{"dog", 4, 3999, false, 3999},
                   Case{"dog", 2, 2500, true, 500}}) {
        const bool truck = std::string(c.shop) == "car";
        SCOPED_TRACE(std::string(c.shop) + std::to_string(c.item) + " with " + std::to_string(c.coins));
        // Each case needs fresh preferences. If truck 1 stayed owned from the second case,
        // browsing past it to truck 5 would store 1 where the third case expects 0.
        engine::prefs::close();
        set_pref("gamecoins", c.coins);
        truck ? garage(c.item) : kennel(c.item);
        command(truck ? "buy" : "buy2");
        const std::string panel = truck ? kGarage : kKennel;
        EXPECT_EQ(pref(c.shop + std::to_string(c.item)), c.bought ? 1 : 0);
        EXPECT_EQ(pref("gamecoins"), c.coins_after);
        EXPECT_EQ(text(panel + "/Coins/Total"), std::to_string(c.coins_after));
        EXPECT_EQ(shown(panel + "/Buy"), !c.bought);
        EXPECT_EQ(shown(panel + "/Select"), c.bought);
        EXPECT_EQ(shown(panel + "/Price" + std::to_string(c.item)), !c.bought);
        // A purchase also stores the item as the browsed choice, while the confirmed Current_car
        // and Current_dog checked below stay at 0.
        EXPECT_EQ(pref(c.shop), c.bought ? c.item : 0);
        EXPECT_EQ(shown(panel + "/NotEnoughCoins"), !c.bought);
        // The notice for too few coins takes itself away; just over two seconds is enough for it
        // to be gone.
        run(2.05);
        EXPECT_FALSE(shown(panel + "/NotEnoughCoins"));
        EXPECT_EQ(Menucontroller::Current_car, 0);
        EXPECT_EQ(Menucontroller::Current_dog, 0);
    }
}

TEST_F(MenuCommands, BuyingWhatIsOwnedTakesNoCoins) {
    // The coins would cover either truck, so an unchanged total means that ownership stopped the
    // purchase and not the price.
    set_pref("gamecoins", 5000);
    set_pref("car1", 1);
    garage(1);
    command("buy");
    // The menu starts over on truck 0, which has no stored purchase but is owned all the same.
    garage();
    command("buy");  // truck 0
    EXPECT_EQ(pref("gamecoins"), 5000);
}

TEST_F(MenuCommands, TheKennelOpensOnTheConfirmedDogWhateverWasBrowsedBefore) {
    set_pref("gamecoins", 5000);
    kennel(3);  // dog 3, for sale
    EXPECT_TRUE(kennel_buy());
    command("Back");  // to the garage; dog 3 is not owned, so it is not stored
    EXPECT_EQ(pref("dog"), 0);
    command("select_car");
    // Dog 3 was the last one browsed, so showing dog 0 proves that the kennel goes back to the
    // confirmed dog, along with its label and its Select button.
    EXPECT_EQ(dogs_shown(), std::vector<int>{0});
    EXPECT_TRUE(kennel_select());
    EXPECT_FALSE(kennel_buy());
    EXPECT_TRUE(shown("Canvas/Kennel/Price0"));
    EXPECT_FALSE(shown("Canvas/Kennel/Price3"));
    command("buy2");  // dog 0 is owned: nothing to buy
    EXPECT_EQ(pref("gamecoins"), 5000);
    command("select_dog");
    EXPECT_EQ(Menucontroller::Current_dog, 0);
}

TEST_F(MenuCommands, ConfirmingTheTruckAndDogLeadsToTheLevelList) {
    set_pref("car3", 1);
    set_pref("dog1", 1);
    garage(3);
    command("select_car");
    EXPECT_EQ(Menucontroller::Current_car, 3);
    EXPECT_FALSE(shown(kGarage));
    EXPECT_TRUE(shown(kKennel));
    // No truck is left on show once the kennel opens, so the two sets of models do not overlap.
    EXPECT_EQ(trucks_shown(), std::vector<int>{});
    command("NextDogs");
    command("select_dog");
    EXPECT_EQ(Menucontroller::Current_dog, 1);
    EXPECT_EQ(pref("dog"), 1);
    // The level list opens after a short delay: not yet at 0.05 seconds, but there by 0.15.
    run(0.05);
    EXPECT_FALSE(shown(kLevels));
    run(0.1);
    EXPECT_TRUE(shown(kLevels));
    EXPECT_FALSE(shown(kKennel));
}

TEST_F(MenuCommands, BackStepsOutOfThePanelOnShow) {
    struct Case {
        const char* name;
        std::vector<std::string> to_panel;  // commands (or "paint" for the garage's paint button)
        std::string back_to;
    };
    const std::vector<Case> cases = {
        {"level list", {"play", "select_car", "select_dog"}, kKennel},
        {"kennel", {"play", "select_car"}, kGarage},
        {"paint", {"play", "paint"}, kGarage},
        {"garage", {"play"}, kMain},
        {"settings", {"Setting"}, kMain},
        {"quit confirmation", {"Quit"}, kQuit},  // not one of the five: nothing happens
        {"main menu", {}, kMain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_menu();
        for (const std::string& step : c.to_panel) {
            // The paint page is reached through its button and not through a command, so this step
            // presses the object itself.
            if (step == "paint") EXPECT_TRUE(press("Canvas/Garage/Paint"));
            else command(step);
            // Some panels open late, the quit confirmation only after 0.15 seconds. Without the
            // wait, "Back" could act on the panel before it.
            run(0.25);
        }
        command("Back");
        step();
        // Checking all seven panels catches one left open behind the right one as well as one that
        // failed to open.
        for (const char* panel : {kMain, kGarage, kKennel, kPaint, kLevels, kSettings, kQuit})
            EXPECT_EQ(shown(panel), c.back_to == panel) << panel;
    }
}

// A menu that opens on the level list (back from a completed level) steps back into a kennel
// with its dog's name and price and its button, as a kennel reached from the garage has.
TEST_F(MenuCommands, TheKennelReachedBackFromTheLevelListShowsItsDogWhole) {
    struct Case {
        int dog;
        bool owned;
    };
    // Dog 0 keeps its label once owned; a dog not owned (a store of another version) is for sale.
    for (const Case c : {Case{0, true}, Case{3, false}}) {
        SCOPED_TRACE(c.dog);
        set_pref("dog", c.dog);
        GameController::isNext = true;
        start_menu();
        ASSERT_TRUE(shown(kLevels));
        command("Back");
        step();
        EXPECT_TRUE(shown(kKennel));
        EXPECT_EQ(dogs_shown(), std::vector<int>{c.dog});
        EXPECT_TRUE(shown("Canvas/Kennel/Price" + std::to_string(c.dog)));
        EXPECT_EQ(kennel_select(), c.owned);
        EXPECT_EQ(kennel_buy(), !c.owned);
    }
}

TEST_F(MenuCommands, BackFromTheKennelStoresTheBrowsedDogOnlyWhenOwned) {
    set_pref("dog2", 1);
    // Dog 1 is not owned, so going back must leave the stored choice at 0.
    kennel(1);
    command("Back");
    EXPECT_EQ(pref("dog"), 0);
    EXPECT_EQ(dogs_shown(), std::vector<int>{});
    EXPECT_EQ(trucks_shown(), std::vector<int>{0});
    command("select_car");
    command("NextDogs");
    command("NextDogs");
    EXPECT_EQ(pref("dog"), 2);  // browsing onto an owned dog stores it at once
    // Browsing has already stored 2. Setting it to 0 first means that a 2 after "Back" can only
    // come from "Back" itself.
    set_pref("dog", 0);
    command("Back");
    EXPECT_EQ(pref("dog"), 2);
}

// Opening the kennel again shows the confirmed dog without storing it: the dog that "Back"
// stored stays the one the next menu start takes.
TEST_F(MenuCommands, ConfirmingTheTruckAgainKeepsTheDogThatBackStored) {
    set_pref("dog2", 1);
    kennel(2);
    command("Back");
    ASSERT_EQ(pref("dog"), 2);
    command("select_car");
    EXPECT_EQ(dogs_shown(), std::vector<int>{0});
    EXPECT_TRUE(kennel_select());
    EXPECT_EQ(pref("dog"), 2);
    EXPECT_EQ(Menucontroller::Current_dog, 0);
}

TEST_F(MenuCommands, QuitAsksFirstAndOnlyYesEndsTheGame) {
    start_menu();
    command("Quit");
    // The confirmation must still be hidden at 0.15 seconds and on show at 0.25, so its delay lies
    // between the two.
    run(0.15);
    EXPECT_FALSE(shown(kQuit));
    run(0.1);
    EXPECT_TRUE(shown(kQuit));
    EXPECT_FALSE(shown(kMain));
    command("No");
    EXPECT_TRUE(shown(kMain));
    // Neither asking to quit nor answering "No" may request the end of the game; the "yes" below
    // does.
    EXPECT_FALSE(engine.quit_requested());
    command("yes");
    EXPECT_TRUE(engine.quit_requested());
}

TEST_F(MenuCommands, TheOutsidePagesOpenTheirSettingsAddressesAndNothingElse) {
    start_menu();
    engine::system::set_page_folders({SIRENHOUND_ASSETS_DIR, SIRENHOUND_GENERATED_PAGES_DIR});
    for (const char* c : {"RateUs", "more", "privacypolicy"}) command(c);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_TRUE(opened[0].ends_with("/pages/about.html")) << opened[0];  // the pages that ship with the game
    EXPECT_EQ(opened[1], opened[0]);
    EXPECT_TRUE(opened[2].ends_with("/pages/privacy.html")) << opened[2];
    game::settings::privacy_policy.set("https://x.example/privacy");  // a setting may name another page
    command("privacypolicy");
    EXPECT_EQ(opened.back(), "https://x.example/privacy");
    opened.pop_back();
    game::settings::store_page.set("file:///etc/passwd");
    game::settings::developer_page.set("https://x.example/; rm -rf ~");
    command("RateUs");
    command("more");
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_TRUE(shown(kMain));
}

TEST_F(MenuCommands, ANameOutsideTheCommandsDoesNothing) {
    start_menu();
    // Names match exactly. These differ from real commands by case, by a trailing space or by
    // having no text at all.
    for (const char* c : {"PLAY", "back", "", "select_car "}) command(c);
    EXPECT_TRUE(shown(kMain));
    EXPECT_FALSE(shown(kGarage));
    EXPECT_FALSE(shown(kKennel));
}

}  // namespace
}  // namespace game::test
