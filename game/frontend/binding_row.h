#pragma once
// A line of the settings panel's controls card: what an action does and the keys and pad
// buttons bound to it, read from the bindings table (so a settings file's rebinding shows).
#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/text.h"

namespace game {

class BindingRow : public engine::Behaviour {
    ENGINE_CLASS(BindingRow)
public:
    std::string action;              // "forward", "menu_press", ...
    engine::Ref<engine::Text> keys;  // "Up / W"

protected:
    void activity_changed(bool active) override;
};

}  // namespace game
