/*
 * Writes the keys bound to one action into its text whenever the row becomes active, finding the
 * action by comparing names.
 */
#include "game/frontend/binding_row.h"

#include "engine/input/bindings.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"

namespace game {

void BindingRow::activity_changed(bool active) {
    if (!active || !keys) return;
    for (size_t i = 0; i < engine::kActions; ++i) {
        const auto a = static_cast<engine::Action>(i);
        if (engine::action_name(a) != action) continue;
        keys->text = engine::Bindings::describe(engine::Input::get().bindings().of(a));
        return;
    }
    // Reached only when no name matched, as a match returns from the loop; the text keeps what it
    // had.
    engine::log::error("A controls card line names the action '" + action + "', which the bindings table does not hold");
}

ENGINE_REFLECT(BindingRow, engine::Behaviour) {
    r.field("action", &BindingRow::action).field("keys", &BindingRow::keys);
}

}  // namespace game
