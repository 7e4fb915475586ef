/*
 * Turns anchors, pivot, position and size into a matrix to screen pixels and an actual size, and
 * maps screen points back into a rectangle. geometry() recurses up through the parents until it
 * reaches a root canvas or runs out of them, and nothing is cached, so each call sees the current
 * hierarchy and screen. Code needing several values should take one Geometry and reuse it, as
 * rect_contains() does.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world_limits.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/portrait_rect.h"

namespace engine {

ENGINE_REFLECT(RectTransform, Component) {
    r.field("anchor_min", &RectTransform::anchor_min)
        .range(NumberRange::from(0, 1))
        .field("anchor_max", &RectTransform::anchor_max)
        .range(NumberRange::from(0, 1))
        .field("pivot", &RectTransform::pivot)
        .range(NumberRange::from(0, 1))
        .field("anchored_position", &RectTransform::anchored_position)
        .range(NumberRange::within(limits::kPixels))
        .field("size", &RectTransform::size)  // below 0: an inset from the anchors' span
        .range(NumberRange::within(limits::kPixels));
}

// The canvas's origin is the centre of the screen. At scale 1.5 a 1920x1080 screen is 1280x720
// units, and its corner (640, 360) maps to pixel (1920, 1080).
RectTransform::Geometry RectTransform::canvas_geometry(const Canvas& canvas) {
    const float s = canvas.scale_factor();
    const Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const Mat4 to_screen = glm::scale(glm::translate(Mat4(1), Vec3(screen * 0.5f, 0)), Vec3(s, s, 1));
    return {to_screen, screen / s, {0.5f, 0.5f}, canvas.lays_out_portrait()};
}

RectTransform::Geometry RectTransform::parent_geometry(const GameObject& obj) {
    for (GameObject* p = obj.parent(); p; p = p->parent()) {
        // The rectangle is tried before the canvas, so a nested canvas that has one is placed by
        // it. Ancestors with neither are skipped, and their transforms have no effect on the
        // layout.
        if (auto* rt = p->get_component<RectTransform>()) return rt->geometry();
        if (auto* c = p->get_component<Canvas>()) return canvas_geometry(*c);
    }
    // Outside any canvas: the screen itself, one unit per pixel.
    const Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return {glm::translate(Mat4(1), Vec3(screen * 0.5f, 0)), screen, {0.5f, 0.5f}};
}

RectTransform::Geometry RectTransform::geometry() const {
    if (auto* c = game_object().get_component<Canvas>(); c && c->is_root()) return canvas_geometry(*c);
    const Geometry parent = parent_geometry(game_object());
    // The portrait flag passes down from the canvas through each Geometry. An object without a
    // PortraitRect keeps its normal placement even then.
    const PortraitRect* tall = parent.portrait ? game_object().get_component<PortraitRect>() : nullptr;
    const Vec2& a_min = tall ? tall->anchor_min : anchor_min;
    const Vec2& a_max = tall ? tall->anchor_max : anchor_max;
    const Vec2& own_pivot = tall ? tall->pivot : pivot;
    const Vec2 parent_min = -parent.pivot * parent.size;
    const Vec2 box_min = parent_min + a_min * parent.size;
    const Vec2 box_max = parent_min + a_max * parent.size;
    const Vec2 span = box_max - box_min;
    // In a 1280x720 parent with a centred pivot, anchors at (0.5, 1) give the point (0, 360), and
    // a position of (0, -325) puts the pivot at (0, 35).
    const Vec2 at = box_min + span * own_pivot + (tall ? tall->anchored_position : anchored_position);
    const Transform& t = transform();
    // Own coordinates start at the pivot, so scale and rotation turn about it before the move.
    // Only z is taken from the Transform's position; x and y come from the anchors.
    const Mat4 local = glm::translate(Mat4(1), Vec3(at, t.local_position().z)) * glm::mat4_cast(t.local_rotation()) *
                       glm::scale(Mat4(1), t.local_scale());
    return {parent.to_screen * local, span + (tall ? tall->size : size), own_pivot, parent.portrait};
}

void RectTransform::screen_bounds(Vec2& min, Vec2& max) const {
    const Geometry g = geometry();
    const Vec2 lo = g.min(), hi = g.max();
    min = Vec2(INFINITY);
    max = Vec2(-INFINITY);
    // All four corners are needed, since under rotation any of them can be an extreme.
    for (Vec2 corner : {lo, Vec2(hi.x, lo.y), hi, Vec2(lo.x, hi.y)}) {
        const Vec2 p(g.to_screen * Vec4(corner, 0, 1));
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // The walk does not stop at the first canvas, so the outermost one overwrites those found
    // before it.
    for (GameObject* o = &game_object(); o; o = o->parent())
        if (auto* c = o->get_component<Canvas>()) found = c;
    return found;
}

bool screen_point_to_local(const RectTransform& rect, const Vec2& screen_point, const Camera* /*camera*/, Vec2& out) {
    return screen_point_to_local(rect.geometry(), screen_point, out);
}

bool screen_point_to_local(const RectTransform::Geometry& rect, const Vec2& screen_point, Vec2& out) {
    const Mat4& m = rect.to_screen;
    const Vec3 origin(m[3]);
    const Vec3 normal = glm::cross(Vec3(m[0]), Vec3(m[1]));
    // The view looks straight into the screen (along z): a plane whose normal has no z part
    // is seen edge-on and no screen point meets it.
    const float len = glm::length(normal);
    // The z test is relative to the normal's length, so it measures tilt and not size. The negated
    // comparison also rejects NaN.
    if (!(len > 1e-6f) || std::abs(normal.z) <= 1e-6f * len) return false;
    const Vec3 p0(screen_point, 0);
    const float t = glm::dot(origin - p0, normal) / normal.z;
    const Vec3 hit = p0 + Vec3(0, 0, t);
    const Vec4 local = glm::inverse(m) * Vec4(hit, 1);
    // A zero z scale passes the test above but leaves the matrix without an inverse, which shows
    // up here as non-finite values. On failure `out` is left untouched.
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
    out = Vec2(local.x, local.y);
    return true;
}

bool rect_contains(const RectTransform& rect, const Vec2& screen_point, const Camera* /*camera*/) {
    const RectTransform::Geometry g = rect.geometry();
    Vec2 local;
    if (!screen_point_to_local(g, screen_point, local)) return false;
    const Vec2 lo = g.min(), hi = g.max();
    return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}

}  // namespace engine
