#pragma once
// Places a show's camera by the size of the truck it rides on, each time the show starts:
// outside the body, behind it and off to one side, over the roof, looking past the nose down
// the road, so that the truck and the road ahead share the view whatever the model.
#include "engine/core/behaviour.h"
#include "engine/render/renderer.h"

namespace game {

class ShowFraming : public engine::Behaviour {
    ENGINE_CLASS(ShowFraming)
public:
    engine::Ref<engine::Renderer> body;  // the truck's own model, whose bounds give its size
    float side = 1;          // 1: off the right flank, -1: the left
    float out = 1.5f;        // beyond the flank
    float behind = 8;        // beyond the tail
    float above = 2.2f;      // over the roof
    float ahead = 10;        // the point looked at, past the nose
    float aim_height = 0;    // ... at this height over the truck's ground

    void first_frame() override { place(); }
    void place();

protected:
    void activity_changed(bool active) override;
};

}  // namespace game
