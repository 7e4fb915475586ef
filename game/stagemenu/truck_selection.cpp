/*
 * Sells trucks against the stored total score and passes the chosen one on to the stage menu.
 * Ownership lives only in the preference store: buy() writes there and then calls disablebye,
 * which brings the buttons into line with it, just as first_frame does. A select button stores its
 * truck number and calls play(), which finds the stage menu's controller by object name and has it
 * show the loading panel. Previewing a model only switches objects and stores nothing.
 */
#include "game/stagemenu/truck_selection.h"

#include <array>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/prefs/prefs.h"
#include "game/gameplay/scene_refs.h"
#include "game/stagemenu/man_menue_manager.h"
#include "game/state/pref_keys.h"

namespace game {

namespace {

constexpr const char* kPlayLine = "play";
constexpr const char* kStageMenuObject = "GameManager";

// Trucks 1 to 5: the balance a purchase needs, and what it costs (for trucks 1 to 4 less).
struct Price {
    // The balance is compared with this, but only `cost` is taken off. Keep cost no higher than
    // required, or a purchase could push the score below zero.
    int required;
    int cost;
};
// Entry K - 1 belongs to truck K. Truck 6 has no entry, and so no buy operation either.
constexpr std::array<Price, 5> kPrices{{{500, 200}, {1500, 1000}, {10000, 2000}, {10000, 3000}, {5000, 5000}}};

}  // namespace

bool truck_selection::owned(int truck) { return engine::prefs::get_int(keys::shop_truck(truck)) == 1; }

// Callers may pass a number without a price, such as 6, and get 0 rather than a read past the
// table.
int truck_selection::required_score(int truck) {
    return truck >= 1 && truck <= static_cast<int>(kPrices.size()) ? kPrices[static_cast<size_t>(truck - 1)].required : 0;
}

void truck_selection::first_frame() {
    show_score();
    disablebye();
}

void truck_selection::show_score() {
    if (engine::Text* text = ScoreText.get()) text->text = std::to_string(engine::prefs::get_int(keys::totalScore));
}

// Shows what the store says is owned; never hides a select button or shows a buy button.
void truck_selection::disablebye() {
    show_score();
    // Goes on to truck 6 although it cannot be bought here; its buttons still follow the store.
    for (int truck = 1; truck <= kTrucks; ++truck) {
        if (!owned(truck)) continue;
        show(buy_button(truck), false);
        show(select_button(truck), true);
        if (truck <= kModels) show(exact_entry(lock_btns, truck - 1), false);
    }
}

// The hidden buy button of an owned truck is what keeps it from being bought twice.
void truck_selection::buy(int truck) {
    // The index is unchecked, so truck must be 1 to 5, as the btnBuy operations guarantee.
    const Price& price = kPrices[static_cast<size_t>(truck - 1)];
    // A short score ends the purchase without a word. With 600 points truck 1 passes its 500 and
    // leaves 400; with 499 nothing changes.
    if (engine::prefs::get_int(keys::totalScore) < price.required) return;
    engine::prefs::set_int(keys::totalScore, engine::prefs::get_int(keys::totalScore) - price.cost);
    engine::prefs::set_int(keys::shop_truck(truck), 1);
    // Comes after both writes, since it reads the new score and ownership back from the store.
    disablebye();
}

// The number is stored before play() sets the loading going, so the choice is already in place
// when the next scene starts.
void truck_selection::select(int truck) {
    engine::prefs::set_int(keys::truckSelected, truck);
    play();
}

// The stage menu's controller takes over; a "GameManager" without it (the gameplay scene has
// an object of that name too) is left alone.
void truck_selection::play() {
    engine::log::debug(kPlayLine);
    engine::GameObject* manager = engine::Engine::get().scenes().find(kStageMenuObject);
    if (!manager) return;
    if (auto* menu = manager->get_component<ManMenueManager>()) menu->play_level();
}

// Shows one model with its info panel and hides the other three: preview(2) turns on entry 1 of
// both lists and turns off 0, 2 and 3.
void truck_selection::preview(int model) {
    for (int k = 1; k <= kModels; ++k) {
        show(exact_entry(trucks, k - 1), k == model);
        show(exact_entry(truckinfo, k - 1), k == model);
    }
}

// The buttons are separate fields because each is set by its own name; the array of pointers lets
// a loop reach them by number. It returns a reference to the member itself, and truck must be 1 to
// 6.
const truck_selection::ObjectRef& truck_selection::buy_button(int truck) const {
    const std::array<const ObjectRef*, kTrucks> buttons{&bye1, &bye2, &bye3, &bye4, &bye5, &bye6};
    return *buttons[static_cast<size_t>(truck - 1)];
}

const truck_selection::ObjectRef& truck_selection::select_button(int truck) const {
    const std::array<const ObjectRef*, kTrucks> buttons{&selectbtn1, &selectbtn2, &selectbtn3,
                                                        &selectbtn4, &selectbtn5, &selectbtn6};
    return *buttons[static_cast<size_t>(truck - 1)];
}

// The operations registered here take no argument, which is why buy, select and preview are
// reached through a numbered wrapper for each truck or model. A new truck needs its wrapper, its
// fields and its registration here, besides a price if it is for sale.
ENGINE_REFLECT(truck_selection, engine::Behaviour) {
    r.field("trucks", &truck_selection::trucks)
        .field("truckinfo", &truck_selection::truckinfo)
        .field("bye1", &truck_selection::bye1)
        .field("bye2", &truck_selection::bye2)
        .field("bye3", &truck_selection::bye3)
        .field("bye4", &truck_selection::bye4)
        .field("bye5", &truck_selection::bye5)
        .field("bye6", &truck_selection::bye6)
        .field("selectbtn1", &truck_selection::selectbtn1)
        .field("selectbtn2", &truck_selection::selectbtn2)
        .field("selectbtn3", &truck_selection::selectbtn3)
        .field("selectbtn4", &truck_selection::selectbtn4)
        .field("selectbtn5", &truck_selection::selectbtn5)
        .field("selectbtn6", &truck_selection::selectbtn6)
        .field("btnNext", &truck_selection::btnNext)
        .field("btnPre", &truck_selection::btnPre)
        .field("ScoreText", &truck_selection::ScoreText)
        .field("priz", &truck_selection::priz)
        .field("lock_btns", &truck_selection::lock_btns)
        .operation("disablebye", &truck_selection::disablebye)
        .operation("btnBuy1", &truck_selection::btnBuy1)
        .operation("btnBuy2", &truck_selection::btnBuy2)
        .operation("btnBuy3", &truck_selection::btnBuy3)
        .operation("btnBuy4", &truck_selection::btnBuy4)
        .operation("btnBuy5", &truck_selection::btnBuy5)
        .operation("select1", &truck_selection::select1)
        .operation("select2", &truck_selection::select2)
        .operation("select3", &truck_selection::select3)
        .operation("select4", &truck_selection::select4)
        .operation("select5", &truck_selection::select5)
        .operation("select6", &truck_selection::select6)
        .operation("dog_1", &truck_selection::dog_1)
        .operation("dog_2", &truck_selection::dog_2)
        .operation("dog_3", &truck_selection::dog_3)
        .operation("dog_4", &truck_selection::dog_4)
        .operation("btnBack", &truck_selection::btnBack);
}

}  // namespace game
