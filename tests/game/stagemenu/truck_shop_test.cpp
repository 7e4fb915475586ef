// The truck shop of the stage menu: purchases against "totalScore", the refresh from the store,
// the previews, the hand-over to the loading bar, and the chosen paint on the showroom truck.
#include <vector>

#include "engine/render/renderer.h"
#include "game/stagemenu/player_selection.h"
#include "tests/game/stagemenu/stage_menu_fixture.h"

namespace game::test {
namespace {

namespace prefs = engine::prefs;

class TruckShop : public StageMenuFixture {
protected:
    // The stage menu opened on the truck panel, as stage 1's button leaves it.
    void open_shop() {
        open_menu();
        call(menu(), "level_1");
        step();  // the panel's first frame
    }
    static std::string card(int truck, const char* part) {
        return std::string(kTrucks) + "/Truck" + std::to_string(truck) + "/" + part;
    }
};

TEST_F(TruckShop, PurchasesNeedTheirBalanceAndDeductTheirPrice) {
    struct Case {
        int balance;
        int truck;
        int balance_after;  // equal to balance: refused
    };
    const Case cases[] = {
        {100, 1, 100}, {100, 2, 100}, {100, 3, 100}, {100, 4, 100}, {100, 5, 100},
        {500, 1, 300}, {499, 1, 499}, {1500, 2, 500},
        {9999, 3, 9999}, {9999, 4, 9999}, {10000, 3, 8000}, {10000, 4, 7000},
        {5000, 5, 0}, {4999, 5, 4999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("balance " + std::to_string(c.balance) + ", truck " + std::to_string(c.truck));
        prefs::close();
        prefs::set_int("totalScore", c.balance);
        open_shop();
        call(shop(), "btnBuy" + std::to_string(c.truck));
        const bool bought = c.balance_after != c.balance;
        EXPECT_EQ(prefs::get_int("totalScore"), c.balance_after);
        EXPECT_EQ(prefs::get_int("truck" + std::to_string(c.truck)), bought ? 1 : 0);
        EXPECT_EQ(shown(card(c.truck, "Buy")), !bought);
        EXPECT_EQ(shown(card(c.truck, "Select")), bought);
        if (c.truck <= 4) {
            EXPECT_EQ(shown(card(c.truck, "Lock")), !bought);
        }
        EXPECT_EQ(text(std::string(kTrucks) + "/Score"), std::to_string(c.balance_after));
        // The main panel's score is not refreshed by a purchase.
        EXPECT_EQ(text("Canvas/MainPanel/Score"), std::to_string(c.balance));
    }
}

TEST_F(TruckShop, PanelShowsWhatTheStoreOwnsWhenItFirstOpens) {
    prefs::set_int("totalScore", 100);
    prefs::set_int("truck6", 1);
    prefs::set_int("truck2", 1);
    prefs::set_int("truck3", 7);  // owned means exactly 1
    open_shop();
    EXPECT_EQ(text(std::string(kTrucks) + "/Score"), "100");
    for (int truck = 1; truck <= 6; ++truck) {
        SCOPED_TRACE(truck);
        const bool owned = truck == 2 || truck == 6;
        EXPECT_EQ(shown(card(truck, "Buy")), !owned);
        // The starter's select button is there from the start.
        EXPECT_EQ(shown(card(truck, "Select")), owned || truck == 6);
        if (truck <= 4) {
            EXPECT_EQ(shown(card(truck, "Lock")), !owned);
        }
    }
}

// MODEL k puts shop model k on the turntable in its own paint, in the showroom truck's place
// while the shop is open, with its info panel.
TEST_F(TruckShop, PreviewShowsOneModelAndItsInfo) {
    open_shop();
    EXPECT_TRUE(obj("Showroom/Models").active_in_hierarchy());
    EXPECT_FALSE(shown("Showroom/Dog"));
    const auto& paints = obj(kLoading).get_component<player_selection>()->myTextures;
    for (int model : {3, 1, 4}) {
        SCOPED_TRACE(model);
        call(shop(), "dog_" + std::to_string(model));
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(shown("Showroom/Models/Model" + std::to_string(k)), k == model);
            EXPECT_EQ(shown(std::string(kTrucks) + "/Info" + std::to_string(k)), k == model);
        }
        const auto* renderer = obj("Showroom/Models/Model" + std::to_string(model)).get_component<engine::Renderer>();
        EXPECT_EQ(renderer->shared_material()->main_texture, paints[static_cast<size_t>(model - 1)]);
    }
    call(menu(), "back");
    step();
    EXPECT_FALSE(obj("Showroom/Models").active_in_hierarchy());
    EXPECT_TRUE(shown("Showroom/Dog"));
}

// BUY stays silent with too small a score; the info panel says where the score stands.
TEST_F(TruckShop, TheInfoPanelSaysHowFarTheScoreIsFromAPurchase) {
    struct Case {
        int score;
        bool owned;
        const char* says;
    };
    const Case cases[] = {{100, false, "Your score 100: 400 more needed"},
                          {500, false, "Your score 500: enough to buy"},
                          {900, true, "Yours: DRIVE it from its card"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        prefs::close();
        prefs::set_int("totalScore", c.score);
        if (c.owned) prefs::set_int("truck1", 1);
        open_shop();
        EXPECT_EQ(text(std::string(kTrucks) + "/Info1/Balance"), c.says);
    }
    prefs::close();
    prefs::set_int("totalScore", 100);
    open_shop();
    call(shop(), "btnBuy1");
    step();
    EXPECT_EQ(text(std::string(kTrucks) + "/Info1/Balance"), "Your score 100: 400 more needed");
    EXPECT_EQ(text(std::string(kTrucks) + "/Truck1/Buy/Needs"), "needs 500");
}

// Selecting stores the truck and starts the loading bar; the loading panel's player_selection
// then paints the showroom truck ("Dog") with trucks 1 to 4's textures on its own material.
TEST_F(TruckShop, SelectStartsTheLoadingAndPaintsTheShowroomTruck) {
    for (int truck = 1; truck <= 6; ++truck) {
        SCOPED_TRACE(truck);
        prefs::close();
        open_shop();
        engine::log::clear();
        call(shop(), "select" + std::to_string(truck));
        EXPECT_EQ(prefs::get_int("truckSelected"), truck);
        EXPECT_TRUE(engine::log::contains("play"));
        EXPECT_TRUE(shown(kLoading));
        EXPECT_FALSE(shown(kTrucks));
        step();
        auto& renderer = *obj("Showroom/Dog").get_component<engine::Renderer>();
        auto& paints = obj(kLoading).get_component<player_selection>()->myTextures;
        ASSERT_EQ(paints.size(), 4u);
        if (truck <= 4) {
            ASSERT_TRUE(renderer.has_own_material());
            EXPECT_EQ(renderer.shared_material()->main_texture, paints[static_cast<size_t>(truck - 1)]);
            EXPECT_NE(paints[static_cast<size_t>(truck - 1)], nullptr);
        } else {
            EXPECT_FALSE(renderer.has_own_material());
        }
    }
}

// The gameplay scene has a "GameManager" too, without the stage menu's controller.
TEST_F(TruckShop, SelectWithoutTheStageMenuControllerOnlyStoresTheTruck) {
    engine.scenes().load_now(2);
    engine::GameObject& panel = engine.scenes().current()->create_object("Shop");
    auto& selection = panel.add_component<truck_selection>();
    step();
    selection.select3();
    step();
    EXPECT_EQ(prefs::get_int("truckSelected"), 3);
    EXPECT_TRUE(engine::log::contains("play"));
    EXPECT_EQ(engine.scenes().current()->name(), "GamePlay");
}

TEST_F(TruckShop, PaintChangesNothingForOtherStoredValues) {
    for (int stored : {0, 5, 6, -1, 99}) {
        SCOPED_TRACE(stored);
        prefs::set_int("truckSelected", stored);
        open_menu();
        auto* painter = obj(kLoading).get_component<player_selection>();
        obj(kLoading).set_active(true);
        step();
        painter->texture();
        EXPECT_FALSE(obj("Showroom/Dog").get_component<engine::Renderer>()->has_own_material());
    }
}

}  // namespace
}  // namespace game::test
