#pragma once
// Places the sound sources of its object between the speakers by where the object stands as
// the player sees it: left of the view's centre sounds on the left. Never fully on one side,
// so a sound beside the camera stays on both speakers.
#include "engine/core/behaviour.h"

namespace game {

class StereoPan : public engine::Behaviour {
    ENGINE_CLASS(StereoPan)
public:
    float width = 0.8f;  // the pan of a sound straight to one side of the view

    void late_frame() override;  // after the cameras have moved
};

// The pan of a point for a view at `eye` looking along `forward` with `right` to its right.
float stereo_pan(const engine::Vec3& eye, const engine::Vec3& right, const engine::Vec3& point, float width);

}  // namespace game
