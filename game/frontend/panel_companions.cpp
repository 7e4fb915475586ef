#include "game/frontend/panel_companions.h"

#include "game/gameplay/scene_refs.h"

namespace game {

void PanelCompanions::activity_changed(bool active) {
    if (destroyed()) return;  // its scene is going: nothing to show
    for (auto& o : show) game::show(o, active);
    for (auto& o : hide) game::show(o, !active);
}

ENGINE_REFLECT(PanelCompanions, engine::Behaviour) {
    r.field("show", &PanelCompanions::show).field("hide", &PanelCompanions::hide);
}

}  // namespace game
