#pragma once
// A UI rectangle placed inside its parent's rectangle by anchors, pivot, anchored position
// and size. The object's Transform adds rotation and scale about the pivot.
//
// Sizes and positions are in canvas units; screen points are in pixels with the origin at the
// bottom-left corner and y up.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera;
class Canvas;

class RectTransform : public Component {
    ENGINE_CLASS(RectTransform)
public:
    // Fractions of the parent's rectangle; equal anchors pin the rectangle to one point.
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    // Fraction of this rectangle that sits on the anchor point (0,0 bottom-left, 1,1 top-right).
    Vec2 pivot{0.5f, 0.5f};
    // Pivot offset from the anchor point.
    Vec2 anchored_position{0, 0};
    // Size added to the anchors' span: with equal anchors, the rectangle's size.
    Vec2 size{100, 100};
    // On a tall screen a PortraitRect on the same object, where there is one, places the
    // rectangle instead of these fields.

    // Where the rectangle is this moment, worked out from its parents.
    struct Geometry {
        Mat4 to_screen;  // own coordinates (z = 0 is the rectangle's plane) to screen pixels
        Vec2 size;       // actual width and height
        Vec2 pivot;
        bool portrait = false;  // its canvas lays out for a tall screen
        // Corners in the rectangle's own coordinates, whose origin is the pivot.
        Vec2 min() const { return -pivot * size; }
        Vec2 max() const { return (Vec2(1, 1) - pivot) * size; }
    };
    Geometry geometry() const;

    Vec2 rect_size() const { return geometry().size; }
    Vec2 rect_min() const { return geometry().min(); }
    Vec2 rect_max() const { return geometry().max(); }
    Mat4 local_to_screen() const { return geometry().to_screen; }
    // Bounding box of the four corners on the screen.
    void screen_bounds(Vec2& min, Vec2& max) const;
    // The outermost canvas this rectangle belongs to, or null.
    Canvas* canvas() const;

private:
    static Geometry parent_geometry(const GameObject& obj);
    static Geometry canvas_geometry(const Canvas& canvas);
};

// The point of the rectangle's plane under `screen_point`, in the rectangle's own
// coordinates (origin at its pivot). False when the point misses the plane: a rectangle
// turned edge-on to the view, or squashed to nothing. `camera` is the camera of the press;
// screen-space canvases map the same way with or without one.
bool screen_point_to_local(const RectTransform& rect, const Vec2& screen_point, const Camera* camera, Vec2& out);
bool screen_point_to_local(const RectTransform::Geometry& rect, const Vec2& screen_point, Vec2& out);
// Whether the screen point falls inside the rectangle (edges included).
bool rect_contains(const RectTransform& rect, const Vec2& screen_point, const Camera* camera);

}  // namespace engine
