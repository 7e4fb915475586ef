#pragma once
// Small steps the trigger and zone scripts share. References the scene left unset, or an index
// past a list, read as null: the step is skipped rather than the level brought down.
#include <vector>

#include "engine/core/game_object.h"

namespace game {

class GameController;

// Child `index` (from 0), or null when there is none.
engine::GameObject* child_at(const engine::Ref<engine::GameObject>& parent, int index);
// Entry `index` of a list, or null when it runs past the list.
engine::GameObject* exact_entry(const std::vector<engine::Ref<engine::GameObject>>& list, int index);
// The object's own rigid body stops (or starts) being moved by physics.
void set_kinematic(engine::GameObject& obj, bool kinematic);
// An end-of-level sequence begins: the countdown stops and the HUD goes.
void stop_countdown(GameController* gc);

}  // namespace game
