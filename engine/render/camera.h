#pragma once
// A camera looks along its object's forward axis (+z). The active camera is the one drawn.
#include "engine/core/listed.h"
#include "engine/core/math.h"

namespace engine {

class SceneManager;
class Scene;

class Camera : public Listed<Camera> {
    ENGINE_CLASS(Camera)
public:
    float fov = 60;  // vertical, degrees
    // On a screen taller than wide: the vertical field of view (0: fov) and a shift of the
    // picture, in halves of the screen (x right, y up), so a model can stand above the menus
    // stacked under it.
    float portrait_fov = 0;
    Vec2 portrait_shift{0, 0};
    float near_plane = 0.3f;
    float far_plane = 1000;
    Color clear_color{0.45f, 0.65f, 0.9f, 1};
    // Off: the view starts from clear_color instead of the sky (a screen the UI covers whole).
    bool sky = true;
    int depth = 0;  // the active camera is the enabled one with the highest depth

    // World to view in the usual GL convention (view looks down -z).
    Mat4 view_matrix() const;
    Mat4 projection_matrix(float aspect) const;
    // Screen pixels, origin bottom-left; z is the distance in front (negative: behind).
    Vec3 world_to_screen(const Vec3& world) const;
    // Origin and unit direction of the ray through a screen pixel.
    void screen_point_to_ray(const Vec2& screen, Vec3& origin, Vec3& direction) const;

    // Active and enabled camera with the highest depth (first in scene order on a tie), looked
    // for in the current scene, then among the objects kept across loads; null when none.
    static Camera* active(SceneManager& scenes);
    static Camera* active_in(const Scene& scene);
};

}  // namespace engine
