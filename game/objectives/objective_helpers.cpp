#include "game/objectives/objective_helpers.h"

#include "engine/physics/rigidbody.h"
#include "game/gameplay/game_controller.h"

namespace game {

engine::GameObject* child_at(const engine::Ref<engine::GameObject>& parent, int index) {
    if (!parent || index < 0) return nullptr;
    return parent->child(static_cast<size_t>(index));
}

engine::GameObject* exact_entry(const std::vector<engine::Ref<engine::GameObject>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

void set_kinematic(engine::GameObject& obj, bool kinematic) {
    if (auto* body = obj.get_component<engine::Rigidbody>()) body->set_kinematic(kinematic);
}

void stop_countdown(GameController* gc) {
    if (!gc) return;
    gc->starttime = false;
    show(gc->HUD, false);
}

}  // namespace game
