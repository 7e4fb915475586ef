/*
 * Turns a camera's object pose and lens fields into view and projection matrices, and picks which
 * camera a scene is seen through. world_to_screen and screen_point_to_ray both build on those two
 * matrices and the current Screen size, so a change to either matrix moves drawing and picking
 * together. Selection goes by depth, with scene order breaking ties.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_order.h"
#include "engine/core/world_limits.h"
#include "engine/render/screen.h"

namespace engine {

ENGINE_REFLECT(Camera, Component) {
    r.field("fov", &Camera::fov)
        .range(NumberRange::between(0, 180))
        .field("portrait_fov", &Camera::portrait_fov)
        .range(NumberRange{0, 180, false, true})
        .field("portrait_shift", &Camera::portrait_shift)
        .range(NumberRange::within(1))
        .field("near_plane", &Camera::near_plane)
        .range(NumberRange::positive(limits::kDistance))
        .field("far_plane", &Camera::far_plane)
        .range(NumberRange::positive(limits::kDistance))
        .field("clear_color", &Camera::clear_color)
        .range(NumberRange::from(0, 1))
        .field("sky", &Camera::sky)
        .field("depth", &Camera::depth)
        .range(NumberRange::within(limits::kCount));
}

// Inverting the pose leaves things ahead at positive z, so the scale flips z to meet GL's view
// down -z: a point 5 ahead gets view z -5. The object's own scale is not part of the pose.
Mat4 Camera::view_matrix() const {
    const Mat4 pose = glm::translate(Mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(pose);
}

Mat4 Camera::projection_matrix(float aspect) const {
    if (aspect >= 1) return glm::perspective(glm::radians(fov), aspect, near_plane, far_plane);
    // The translation adds portrait_shift times w to clip x and y, so after the divide it is a
    // plain offset: 0.5 in y raises the picture by a quarter of the screen's height.
    const float tall_fov = portrait_fov > 0 ? portrait_fov : fov;
    // The shift moves the picture on the screen, not the eye: no change of perspective.
    return glm::translate(Mat4(1), Vec3(portrait_shift, 0)) *
           glm::perspective(glm::radians(tall_fov), aspect, near_plane, far_plane);
}

Vec3 Camera::world_to_screen(const Vec3& world) const {
    const Vec4 view = view_matrix() * Vec4(world, 1);
    const Vec4 clip = projection_matrix(Screen::aspect()) * view;
    // A point level with the eye has w 0 and cannot be divided; it comes back as all zeros.
    if (clip.w == 0) return {0, 0, 0};
    const Vec3 ndc = Vec3(clip) / clip.w;
    return {(ndc.x + 1) * 0.5f * Screen::width(), (ndc.y + 1) * 0.5f * Screen::height(), -view.z};
}

void Camera::screen_point_to_ray(const Vec2& screen, Vec3& origin, Vec3& direction) const {
    // The inverse of world_to_screen's mapping: pixel 0 gives -1 and the full width gives 1.
    const Vec2 ndc(screen.x / Screen::width() * 2 - 1, screen.y / Screen::height() * 2 - 1);
    const Mat4 inv = glm::inverse(projection_matrix(Screen::aspect()) * view_matrix());
    Vec4 near_pt = inv * Vec4(ndc, -1, 1);
    Vec4 far_pt = inv * Vec4(ndc, 1, 1);
    // The ray starts on the near plane, not at the eye.
    origin = Vec3(near_pt) / near_pt.w;
    direction = glm::normalize(Vec3(far_pt) / far_pt.w - origin);
}

Camera* Camera::active_in(const Scene& scene) {
    Camera* best = nullptr;
    for (Camera* c : active_ones(scene)) {
        // A tie goes to the first in scene order.
        if (!best || c->depth > best->depth || (c->depth == best->depth && comes_before(*c, *best))) best = c;
    }
    return best;
}

Camera* Camera::active(SceneManager& scenes) {
    // Any active camera in the current scene wins, even over a persistent one of greater depth.
    if (scenes.current())
        if (Camera* c = active_in(*scenes.current())) return c;
    return active_in(scenes.persistent());
}

}  // namespace engine
