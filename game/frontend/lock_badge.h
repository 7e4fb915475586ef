#pragma once
// Shows its badge while its button cannot be pressed: the lock on a level not yet reached. It
// follows the button at the end of every frame, and at once when its panel is shown: a panel
// shown during a frame (the menu opening on its level list) starts its scripts only in the
// next one, and the frame in between would draw the locks the scene file gave.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace game {

class LockBadge : public engine::Behaviour {
    ENGINE_CLASS(LockBadge)
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> badge;
    void late_frame() override { follow_button(); }

protected:
    void activity_changed(bool active) override;

private:
    void follow_button();
};

}  // namespace game
