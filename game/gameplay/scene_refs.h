#pragma once
// Reaching the scene objects that the scripts' references name. A reference the scene left
// unset, or an index past a list, reads as null and the step is skipped rather than the level
// brought down.
#include <vector>

#include "engine/core/game_object.h"

namespace game {

void show(const engine::Ref<engine::GameObject>& obj, bool on);
inline void show(engine::GameObject* obj, bool on) {
    if (obj) obj->set_active(on);
}

// Child `index` (from 0), or null when there is none.
engine::GameObject* child_at(const engine::Ref<engine::GameObject>& parent, int index);
// Entry `index` of a list, or null when it runs past the list.
engine::GameObject* exact_entry(const std::vector<engine::Ref<engine::GameObject>>& list, int index);

// The same for an index read from the store or a shared field, which another version of the
// game may have written: past the list, entry (or child) 0 stands in.
engine::GameObject* entry(const std::vector<engine::Ref<engine::GameObject>>& list, int index);
engine::GameObject* child_of(const engine::Ref<engine::GameObject>& parent, int index);

}  // namespace game
