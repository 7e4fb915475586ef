// Paint and the level launch: the truck's body colour for the rest of the run, and the level
// button's timed way into the gameplay scene.
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "tests/game/frontend/menu_fixture.h"

namespace game::test {
namespace {

// Colours are read from the menu's own arrays and from the swatch images, so the tests hold no
// colour values of their own and follow the scene if it is repainted. The truck index goes into
// those arrays unchecked and has to be a valid one.
class MenuLaunch : public MenuFixture {
protected:
    engine::Color body(int truck) { return menu().Carbody[static_cast<size_t>(truck)]->color; }
    engine::Color swatch(int i) { return obj("Canvas/Paint/Swatch" + std::to_string(i)).get_component<engine::Image>()->color; }
    engine::Color own_colour(int truck) { return menu().cardefaultcolor[static_cast<size_t>(truck)]; }
    // The comparison is exact, with no tolerance: paint is expected to arrive as an unchanged
    // copy, so even a rounding difference counts as another colour.
    static bool same(const engine::Color& a, const engine::Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }
    // Opens the paint panel from the garage and picks swatch i.
    void paint(int i) {
        // The panel is opened just when it is not up yet, so a test can call this twice in a row,
        // as with paint 2 and then 5, without pressing a garage button again.
        if (!shown(kPaint)) {
            EXPECT_TRUE(press("Canvas/Garage/Paint"));
        }
        // Index 5 stands for the truck's own colour, which has its own button; lower indices go to
        // the numbered swatches.
        EXPECT_TRUE(press(i == 5 ? "Canvas/Paint/OwnColour" : "Canvas/Paint/Swatch" + std::to_string(i)));
    }
    // Gives copies of the level starts in the order they were sent, so starts()[1] belongs to the
    // second press.
    std::vector<services::analytics::Event> starts() {
        std::vector<services::analytics::Event> out;
        for (auto& e : services::analytics::events())
            if (e.name == "level_start") out.push_back(e);
        return out;
    }
};

TEST_F(MenuLaunch, PaintTwoThenTheOwnColourLeavesTheTruckInItsOwnColour) {
    start_menu();
    command("play");
    paint(2);
    EXPECT_TRUE(same(body(0), swatch(2)));
    EXPECT_EQ(Menucontroller::colorno, 2);
    // The showroom model's material has to change along with the body entry, since the model is
    // what gets drawn.
    EXPECT_TRUE(same(obj("Showroom/Cars/Truck0").get_component<engine::Renderer>()->shared_material()->color, swatch(2)));
    paint(5);
    EXPECT_TRUE(same(body(0), own_colour(0)));
    menu().selectColor(9);  // no such paint: only the number is kept
    EXPECT_EQ(Menucontroller::colorno, 9);
    EXPECT_TRUE(same(body(0), own_colour(0)));
}

TEST_F(MenuLaunch, PaintGoesOnTheConfirmedTruckNotTheOneBrowsed) {
    set_pref("car1", 1);
    set_pref("car3", 1);
    start_menu();
    command("play");
    command("Next");
    command("select_car");  // truck 1 confirmed
    // Going back does not undo the confirmation: truck 1 stays the confirmed one while browsing
    // moves on through 2 to 3.
    command("Back");
    command("Next");
    command("Next");  // truck 3 on show
    paint(0);
    // Truck 0 is checked besides the confirmed and the browsed one, to catch paint that falls on
    // the first entry by default.
    EXPECT_TRUE(same(body(1), swatch(0)));
    EXPECT_TRUE(same(body(3), own_colour(3)));
    EXPECT_TRUE(same(body(0), own_colour(0)));
    command("select_Color");
    EXPECT_TRUE(shown(kLevels));
    EXPECT_FALSE(shown(kPaint));
}

TEST_F(MenuLaunch, PaintStaysForTheRunInEveryScene) {
    set_pref("levels", 2);
    start_menu();
    command("play");
    paint(1);
    // Taken by value now, because swatch() looks its object up in the menu scene, which is no
    // longer current once the level has loaded.
    const engine::Color red = swatch(1);
    command("select_Color");
    EXPECT_TRUE(press("Canvas/LevelSelect/Buttons/Level3"));
    // Long enough for the whole launch: the timing test below finds the menu still current after
    // 5.03 seconds and the gameplay scene after 5.18.
    run(5.2);
    ASSERT_EQ(engine.scenes().current()->name(), "GamePlay");
    auto* truck = obj("Trucks/Truck0").get_component<engine::Renderer>();
    EXPECT_TRUE(same(truck->shared_material()->color, red));
    // A second truck without the paint shows that the colour went to one truck's material and not
    // to one they all share.
    EXPECT_FALSE(same(obj("Trucks/Truck1").get_component<engine::Renderer>()->shared_material()->color, red));
    engine.scenes().load_now(kMenuIndex);  // back in the menu, the showroom's truck too
    EXPECT_TRUE(same(obj("Showroom/Cars/Truck0").get_component<engine::Renderer>()->shared_material()->color, red));
}

// The paint panel marks the paint the confirmed truck wears, its own colour included, and
// follows the body whoever painted it.
TEST_F(MenuLaunch, ThePaintPanelMarksThePaintTheTruckWears) {
    // Collects every mark on show instead of stopping at the first, so a comparison with one
    // number also fails when two marks are lit or none is.
    auto marked = [this] {
        std::vector<int> out;
        for (int i = 0; i <= 5; ++i)
            if (shown(i == 5 ? "Canvas/Paint/OwnColour/Mark" : "Canvas/Paint/Swatch" + std::to_string(i) + "/Mark"))
                out.push_back(i);
        return out;
    };
    start_menu();
    command("play");
    EXPECT_TRUE(press("Canvas/Garage/Paint"));
    step();
    EXPECT_EQ(marked(), std::vector<int>{5});  // a fresh run: its own colour
    paint(3);
    step();
    EXPECT_EQ(marked(), std::vector<int>{3});
    // Painted behind the menu's back: selectColor is not called, so colorno still says 3. A mark
    // that followed the number instead of the body would stay on swatch 3 here.
    menu().Carbody[0]->color = swatch(1);
    step();
    EXPECT_EQ(marked(), std::vector<int>{1});
    paint(5);
    step();
    EXPECT_EQ(marked(), std::vector<int>{5});
}

// On the walks of levels 1 and 2 the dog meets the truck the player confirmed, in its paint.
TEST_F(MenuLaunch, TheDogsWalkEndsAtTheChosenTruckInItsPaint) {
    set_pref("car3", 1);
    set_pref("levels", 1);
    start_menu();
    command("play");
    for (int i = 0; i < 3; ++i) command("Next");
    command("select_car");
    // The paint is chosen by a direct call because the kennel is on show after select_car, not the
    // garage with its paint button. It goes on truck 3, which was just confirmed.
    menu().selectColor(0);
    const engine::Color paint0 = swatch(0);
    // The second pass begins from a freshly loaded menu with nothing chosen again, so the truck
    // and its paint must last through the return from level 1 as well.
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        menu().Level_selection(level);
        run(5.2);
        ASSERT_EQ(engine.scenes().current()->name(), "GamePlay");
        const char* parked = level == 1 ? "PoliceEnvironment/DummyCar/Truck" : "Levels/Level2/DogMission/ParkedTruck";
        std::vector<int> models;
        // All six model slots are probed and absent ones skipped; the list must come out as
        // exactly {3}, so a second model left on beside the right one fails too.
        for (int i = 0; i < 6; ++i)
            if (engine::GameObject* m = engine.scenes().find_path(std::string(parked) + "/Truck" + std::to_string(i));
                m && m->active_self())
                models.push_back(i);
        ASSERT_EQ(models, std::vector<int>{3});
        const auto* body = obj(std::string(parked) + "/Truck3").get_component<engine::Renderer>();
        EXPECT_TRUE(same(body->shared_material()->color, paint0));
        engine.scenes().load_now(kMenuIndex);
    }
}

// Uses no fixture, because it needs two engines one after the other in the same process. The first
// run turns truck 0 red, and the second would still see that red if the paint were kept anywhere
// that outlives the engine.
TEST(MenuPaintRun, ANewRunStartsFromTheTrucksOwnColours) {
    for (int run = 0; run < 2; ++run) {
        engine::Engine engine;
        ASSERT_FALSE(engine::content::install_build_list(engine.scenes(), SIRENHOUND_ASSETS_DIR));
        engine.scenes().load_now(1);
        auto* menu = engine.scenes().find_path("MenuManager")->get_component<Menucontroller>();
        if (run == 0) {
            menu->Carbody[0]->color = {1, 0, 0, 1};
        } else {
            EXPECT_EQ(menu->Carbody[0]->color.g, menu->cardefaultcolor[0].g);
            EXPECT_EQ(menu->Carbody[0]->color.r, menu->cardefaultcolor[0].r);
        }
    }
}

TEST_F(MenuLaunch, ALevelButtonStartsItsLevelWithTheLoadingPanelThenTheGameplayScene) {
    set_pref("levels", 2);
    // Makes the menu open directly on the level list, so no walk through garage and kennel is
    // needed.
    GameController::isNext = true;
    start_menu();
    ASSERT_TRUE(press("Canvas/LevelSelect/Buttons/Level3"));
    EXPECT_EQ(Menucontroller::Current_level, 3);
    // The event goes out with the press itself, before any time has run and long before the scene
    // changes.
    ASSERT_EQ(starts().size(), 1u);
    EXPECT_EQ(starts()[0].values, nlohmann::json({{"level_index", 3}}));
    // The checks bracket two delays counted from the press: no panel at 0.08 seconds, the panel at
    // 0.13, still the menu at 5.03 and the gameplay scene at 5.18.
    run(0.08);
    EXPECT_FALSE(shown(kLoading));
    run(0.05);
    EXPECT_TRUE(shown(kLoading));
    run(4.9);
    EXPECT_EQ(engine.scenes().current_index(), kMenuIndex);
    run(0.15);
    EXPECT_EQ(engine.scenes().current_index(), 2);
}

TEST_F(MenuLaunch, ASecondLevelPressedBeforeTheSceneChangesIsTheOnePlayed) {
    set_pref("levels", 4);
    GameController::isNext = true;
    start_menu();
    ASSERT_TRUE(press("Canvas/LevelSelect/Buttons/Level3"));
    run(1);
    ASSERT_TRUE(press("Canvas/LevelSelect/Buttons/Level5"));
    ASSERT_EQ(starts().size(), 2u);
    EXPECT_EQ(starts()[1].values, nlohmann::json({{"level_index", 5}}));
    // This makes 5.2 seconds since the first press but 4.2 since the second, too early for a
    // launch of its own. The scene therefore changes on the first press's timer, while
    // Current_level already holds 5.
    run(4.2);  // the first press's launch
    EXPECT_EQ(engine.scenes().current_index(), 2);
    EXPECT_EQ(Menucontroller::Current_level, 5);
}

}  // namespace
}  // namespace game::test
