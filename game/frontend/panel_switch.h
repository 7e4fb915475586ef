#pragma once
// A control that swaps panels: shows some objects and hides others (the garage's paint
// button opens the paint panel over the garage with it).
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace game {

class PanelSwitch : public engine::Behaviour {
    ENGINE_CLASS(PanelSwitch)
public:
    std::vector<engine::Ref<engine::GameObject>> show, hide;
    void Open();
};

}  // namespace game
