#pragma once
// Marks the paint the confirmed truck wears: the swatch whose colour its body has, or the
// own-colour button while it wears its own. Read from the material, so the mark is right
// whatever chose the paint, and on a fresh run marks the truck's own colour.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "game/frontend/menucontroller.h"

namespace game {

class PaintMark : public engine::Behaviour {
    ENGINE_CLASS(PaintMark)
public:
    engine::Ref<Menucontroller> menu;
    // One mark per swatch of the menu's ColorBtn, then the own colour's.
    std::vector<engine::Ref<engine::GameObject>> marks;

    void late_frame() override { follow_paint(); }

protected:
    void activity_changed(bool active) override {
        if (active) follow_paint();
    }

private:
    void follow_paint();
};

}  // namespace game
