/*
 * Hides one list of objects and then shows another, so an object in both lists ends up visible.
 */
#include "game/frontend/panel_switch.h"

#include "game/gameplay/scene_refs.h"

namespace game {

void PanelSwitch::Open() {
    // The game:: prefix is needed because the member list named show hides the free function of
    // that name.
    for (auto& o : hide) game::show(o, false);
    for (auto& o : show) game::show(o, true);
}

ENGINE_REFLECT(PanelSwitch, engine::Behaviour) {
    r.field("show", &PanelSwitch::show).field("hide", &PanelSwitch::hide).operation("Open", &PanelSwitch::Open);
}

}  // namespace game
