#pragma once
// Where a UI rectangle stands when its canvas lays out for a tall screen (Canvas's
// portrait_resolution, on a screen taller than wide): the same placement as a RectTransform's,
// used in its stead. Landscape leaves the RectTransform's own placement alone.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class PortraitRect : public Component {
    ENGINE_CLASS(PortraitRect)
public:
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchored_position{0, 0};
    Vec2 size{100, 100};
};

}  // namespace engine
