#pragma once
// Something drawn on a canvas: images and texts. A graphic marked as a raycast target takes
// the pointer when it is the topmost one under it.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
    ENGINE_CLASS(Graphic)
public:
    Color color;
    bool raycast_target = true;

    // The rectangle on the same object; a graphic without one is neither drawn nor hit.
    RectTransform* rect() const;
};

}  // namespace engine
