#pragma once
// A word on the screen as the truck enters a zone ("DRIFT"): the caption shows for a moment
// and goes again; a truck that enters again while it shows keeps it up from then.
#include "engine/core/behaviour.h"

namespace game {

class ZoneCaption : public engine::Behaviour {
    ENGINE_CLASS(ZoneCaption)
public:
    engine::Ref<engine::GameObject> caption;
    float seconds = 1.5f;  // of game time

    void on_contact(engine::Collider& other) override;
    void hide_caption();

private:
    int shown_ = 0;  // entries whose hide is still to come
};

}  // namespace game
