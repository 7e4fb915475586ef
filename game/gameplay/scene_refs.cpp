/*
 * Looks up scene objects in two ways. child_at and exact_entry return null for an index that does
 * not exist; entry and child_of first pass the index through index_or_first, which swaps a bad one
 * for 0, and then use the exact lookups. The warnings already given are remembered per scene.
 */
#include "game/gameplay/scene_refs.h"

#include <set>
#include <string>

#include "engine/core/scene.h"
#include "engine/platform/log.h"

namespace game {

namespace {
// The fields of this scene already reported, so a lookup made every frame speaks once.
class ReportedIndexFields : public engine::SceneExtension {
public:
    explicit ReportedIndexFields(engine::Scene&) {}
    // The second member is true only when the name was newly added. The index is not part of the
    // key, so another bad index for the same field stays silent.
    bool first_time(std::string_view field) { return fields_.emplace(field).second; }

private:
    std::set<std::string, std::less<>> fields_;
};
}  // namespace

void show(const engine::Ref<engine::GameObject>& obj, bool on) { show(obj.get(), on); }

engine::GameObject* child_at(const engine::Ref<engine::GameObject>& parent, int index) {
    // Negative values must go before the cast, which would turn -1 into a huge index.
    if (!parent || index < 0) return nullptr;
    return parent->child(static_cast<size_t>(index));
}

engine::GameObject* exact_entry(const std::vector<engine::Ref<engine::GameObject>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

int index_or_first(const engine::Component& asker, std::string_view field, int index, int count) {
    if (index >= 0 && index < count) return index;
    // The count is tested first, so an empty list neither logs nor uses up the field's one
    // warning.
    if (count > 0 && asker.scene().extension<ReportedIndexFields>().first_time(field))
        engine::log::warning(std::string(field) + " has no entry " + std::to_string(index) + " (" +
                             std::to_string(count) + " entries); entry 0 stands in");
    // Also returned for an empty list, so callers must still check the range, as exact_entry does
    // for entry.
    return 0;
}

engine::GameObject* entry(const engine::Component& asker, std::string_view field,
                          const std::vector<engine::Ref<engine::GameObject>>& list, int index) {
    return exact_entry(list, index_or_first(asker, field, index, static_cast<int>(list.size())));
}

engine::GameObject* child_of(const engine::Component& asker, std::string_view field,
                             const engine::Ref<engine::GameObject>& parent, int index) {
    if (!parent) return nullptr;
    return child_at(parent, index_or_first(asker, field, index, static_cast<int>(parent->child_count())));
}

}  // namespace game
