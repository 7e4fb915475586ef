#pragma once
// Reaching the scene objects that the scripts' references name. A reference the scene left
// unset, or an index past a list, reads as null and the step is skipped rather than the level
// brought down.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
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

// An index read from the store or a shared field, which another version of the game may have
// written: past a list of `count`, entry 0 stands in, and the asker's scene logs so once per
// field ("GameController.player"). A list with no entries has nothing to stand in.
int index_or_first(const engine::Component& asker, std::string_view field, int index, int count);

// The same, for an entry of a list or a child of an object.
engine::GameObject* entry(const engine::Component& asker, std::string_view field,
                          const std::vector<engine::Ref<engine::GameObject>>& list, int index);
engine::GameObject* child_of(const engine::Component& asker, std::string_view field,
                             const engine::Ref<engine::GameObject>& parent, int index);

}  // namespace game
