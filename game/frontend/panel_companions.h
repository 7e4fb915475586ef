#pragma once
// What a panel brings into the 3D view: objects shown while the panel is and hidden when it
// goes, and the ones they stand in for, hidden meanwhile (the truck shop's models take the
// showroom's place on its turntable).
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace game {

class PanelCompanions : public engine::Behaviour {
    ENGINE_CLASS(PanelCompanions)
public:
    std::vector<engine::Ref<engine::GameObject>> show, hide;

protected:
    void activity_changed(bool active) override;
};

}  // namespace game
