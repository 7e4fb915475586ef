#pragma once
// Water and shore foam: the lake ripples (three wave trains bend its normal per pixel), turns
// towards the sky's colour at a glancing view and glints where it mirrors the sun; foam washes
// in and out. Both move with game time, so they stop when the game is paused. Drawn after the
// opaque things, so the pixels they hide cost nothing.
#include <string>

#include "app/window/gl_object.h"
#include "engine/core/math.h"

namespace engine {
struct Material;
struct SkyLook;
}  // namespace engine

namespace app {

struct GpuMesh;

class WaterRenderer {
public:
    bool init(std::string& error);
    // Once a frame before the surfaces are drawn; `haze_range`: where the haze starts and ends.
    void begin(const engine::Mat4& view_proj, const engine::Vec3& eye, const engine::SkyLook& look,
               engine::Vec2 haze_range, float time);
    void draw(const engine::Mat4& model, const engine::Material& material, const GpuMesh& mesh);

private:
    gl::Program program_;
    engine::Mat4 view_proj_{1};
    int u_mvp_ = -1, u_model_ = -1, u_color_ = -1, u_foam_ = -1, u_time_ = -1, u_eye_ = -1;
    int u_to_sun_ = -1, u_sun_ = -1, u_sky_ = -1, u_haze_ = -1, u_haze_range_ = -1;
};

}  // namespace app
