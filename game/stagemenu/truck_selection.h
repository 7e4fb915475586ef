#pragma once
// The truck panel of the stage menu: six shop trucks bought with "totalScore" and chosen for
// the run, and four preview models with their info panels. What it shows comes from the store.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace game {

class truck_selection : public engine::Behaviour {
    ENGINE_CLASS(truck_selection)
    using ObjectRef = engine::Ref<engine::GameObject>;

public:
    static constexpr int kTrucks = 6;
    static constexpr int kModels = 4;

    std::vector<ObjectRef> trucks, truckinfo;
    ObjectRef bye1, bye2, bye3, bye4, bye5, bye6;
    ObjectRef selectbtn1, selectbtn2, selectbtn3, selectbtn4, selectbtn5, selectbtn6;
    ObjectRef btnNext, btnPre;  // unused
    engine::Ref<engine::Text> ScoreText;
    engine::Ref<engine::Text> priz;  // unused
    // Entries 0 to 3 cover trucks 1 to 4; trucks 5 and 6 have none.
    std::vector<ObjectRef> lock_btns;

    void first_frame() override;
    void disablebye();
    void btnBuy1() { buy(1); }
    void btnBuy2() { buy(2); }
    void btnBuy3() { buy(3); }
    void btnBuy4() { buy(4); }
    void btnBuy5() { buy(5); }
    void select1() { select(1); }
    void select2() { select(2); }
    void select3() { select(3); }
    void select4() { select(4); }
    void select5() { select(5); }
    void select6() { select(6); }
    void dog_1() { preview(1); }
    void dog_2() { preview(2); }
    void dog_3() { preview(3); }
    void dog_4() { preview(4); }
    void btnBack() {}

    // The balance a purchase of truck 1 to 5 needs, and whether the store says it is owned.
    static int required_score(int truck);
    static bool owned(int truck);

private:
    void buy(int truck);
    void select(int truck);
    void preview(int model);
    void play();
    void show_score();
    const ObjectRef& buy_button(int truck) const;
    const ObjectRef& select_button(int truck) const;

    [[maybe_unused]] int i = 0;
};

}  // namespace game
