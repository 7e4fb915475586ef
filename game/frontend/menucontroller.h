#pragma once
// The menu scene's controller: the main menu, the garage of trucks, the kennel of dogs, the
// paint panel, the level list, settings and the quit confirmation. It shows one or two panels
// at a time, keeps the coin texts up to date, and hands the chosen level, truck and dog to the
// gameplay scene through the shared state.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/state/shared_state.h"

namespace game {

class Menucontroller : public engine::Behaviour {
    ENGINE_CLASS(Menucontroller)
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using Objects = std::vector<ObjectRef>;

    static inline int& Current_level = state::Current_level;
    static inline int& Current_car = state::Current_car;
    static inline int& Current_dog = state::Current_dog;
    static inline int& colorno = state::colorno;

    // Panels and single controls.
    ObjectRef menu_panel, loading_panel, Level_panel, Quit_panel, necc, necc2, setting_panel;
    ObjectRef Car_selection, dogselection, Color_panel;
    ObjectRef buybutton, selectbutton, buybutton2, selectbutton2;
    ObjectRef levels;  // child i is the button of level i + 1
    ObjectRef mainCam;
    // One entry per truck and per dog, item 0 first.
    Objects cars, carsdetails, carprice, dogs, dogprice;
    // What each truck and dog costs; its price label shows the same amount.
    std::vector<int> car_prices, dog_prices;
    // Coin texts: all show the coin total.
    engine::Ref<engine::Text> Total_coins, cointext, cointext2, lvl_txt, color_txt;
    // Paint: the body material of each truck, the swatches, each truck's own colour.
    std::vector<std::shared_ptr<engine::Material>> Carbody;
    std::vector<engine::Ref<engine::Button>> ColorBtn;
    std::vector<engine::Color> cardefaultcolor;
    engine::Ref<engine::Button> cardefault;  // the swatch that sends 5

    void first_frame() override;
    void frame() override;

    void Button_string(const std::string& command);
    void selectColor(int i);
    void Level_selection(int level);
    void car_panel();

private:
    // Delayed-call targets.
    void LvladDelay();
    void SettingDelay();
    void Quit_Delay();
    void neccoff();
    void NewLvlDelay();
    void lvl_delay();

    void enable_level_buttons();
    // Commands of Button_string.
    void play();
    void browse_car(int step);
    void browse_dog(int step);
    void show_dog(int dog);  // the kennel's model, label and buttons for `dog`
    void select_car();
    void select_dog();
    // The garage's and the kennel's side of browsing and buying: one item list each.
    struct Shelf {
        const Objects& labels;
        const ObjectRef& buy;
        const ObjectRef& select;
        const ObjectRef& notice;
        const engine::Ref<engine::Text>& coins;
        const std::vector<int>& prices;
        const char* stored;             // "car" or "dog"
        std::string (*flag)(int item);  // its ownership key
        int at;                         // the item on show
    };
    Shelf garage();
    Shelf kennel();
    void show_ownership(const Shelf& shelf);
    // Browsing onto an owned item makes it the stored selection.
    void store_if_owned(const Shelf& shelf);
    void buy(const Shelf& shelf);
    void back();
    void open_page(const std::string& address);

    int index = 0;
    int dogindex = 0;
};

}  // namespace game
