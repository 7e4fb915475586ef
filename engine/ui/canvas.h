#pragma once
// The root of a UI: laid out at a reference resolution and scaled to the screen, drawn over
// the 3D view. Canvases are drawn in sort order; the later one is on top.
#include "engine/core/listed.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Camera;

class Canvas : public Listed<Canvas> {
    ENGINE_CLASS(Canvas)
public:
    Vec2 reference_resolution{1280, 720};
    // Laid out at this resolution instead on a screen taller than wide, with the pieces'
    // PortraitRect placements; (0, 0): the one layout for every shape.
    Vec2 portrait_resolution{0, 0};
    // 0 scales with the screen's width, 1 with its height, between them a blend of both.
    float match = 0.5f;
    // Scales by the smaller of the two ratios instead, so the whole reference resolution is
    // always on screen and corner-anchored controls never meet, whatever the window's shape.
    bool expand = false;
    int sort_order = 0;
    // Empty for an overlay; otherwise the camera that pointer events report as theirs.
    Ref<Camera> camera;

    // Screen pixels per canvas unit.
    float scale_factor() const;
    // Whether the canvas lays out for a tall screen now.
    bool lays_out_portrait() const;
    // A canvas inside another canvas is laid out as a rectangle of its parent.
    bool is_root() const;
};

}  // namespace engine
