#include "game/gameplay/scene_refs.h"

namespace game {

void show(const engine::Ref<engine::GameObject>& obj, bool on) { show(obj.get(), on); }

engine::GameObject* child_at(const engine::Ref<engine::GameObject>& parent, int index) {
    if (!parent || index < 0) return nullptr;
    return parent->child(static_cast<size_t>(index));
}

engine::GameObject* exact_entry(const std::vector<engine::Ref<engine::GameObject>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

engine::GameObject* entry(const std::vector<engine::Ref<engine::GameObject>>& list, int index) {
    if (engine::GameObject* found = exact_entry(list, index)) return found;
    return exact_entry(list, 0);
}

engine::GameObject* child_of(const engine::Ref<engine::GameObject>& parent, int index) {
    if (engine::GameObject* found = child_at(parent, index)) return found;
    return child_at(parent, 0);
}

}  // namespace game
