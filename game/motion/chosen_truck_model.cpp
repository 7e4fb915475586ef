#include "game/motion/chosen_truck_model.h"

#include "engine/core/game_object.h"
#include "game/frontend/menucontroller.h"
#include "game/gameplay/scene_refs.h"

namespace game {

void ChosenTruckModel::scene_loaded() {
    const int count = static_cast<int>(game_object().child_count());
    // As the level controller does, truck 0 stands in for a stored index past the list.
    const int chosen = index_or_first(*this, "ChosenTruckModel", Menucontroller::Current_car, count);
    for (int i = 0; i < count; ++i) show(game_object().child(static_cast<size_t>(i)), i == chosen);
}

ENGINE_REFLECT(ChosenTruckModel, engine::Behaviour) {}

}  // namespace game
