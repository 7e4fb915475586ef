#include "game/motion/follow_chosen_truck.h"

#include "engine/core/game_object.h"
#include "game/frontend/menucontroller.h"
#include "game/gameplay/scene_refs.h"
#include "game/motion/smooth_follow.h"

namespace game {

void FollowChosenTruck::first_frame() {
    auto* follow = game_object().get_component<SmoothFollow>();
    if (!follow) return;
    const int car = Menucontroller::Current_car;
    // The level controller drives truck 0 when the stored index is past its list; so do we.
    follow->a = index_or_first(*this, "SmoothFollow.target", car, static_cast<int>(follow->target_count()));
}

ENGINE_REFLECT(FollowChosenTruck, engine::Behaviour) {}

}  // namespace game
