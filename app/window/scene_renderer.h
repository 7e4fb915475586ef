#pragma once
// Draws the live scenes from the active camera: every visible renderer's mesh with its
// material, lit by the sun and the sky, hazed with distance, under the sky dome, with a soft
// blob shadow on the ground under each dynamic body.
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/window/sky_renderer.h"
#include "app/window/water_renderer.h"
#include "engine/core/math.h"

namespace engine {
class SceneManager;
struct Mesh;
class Texture;
}  // namespace engine

namespace app {

class GpuCache;

class SceneRenderer {
public:
    explicit SceneRenderer(GpuCache& cache) : cache_(cache), sky_(cache) {}
    bool init(std::string& error);
    void draw(engine::SceneManager& scenes, int width, int height);

    struct Shadow {
        engine::Mat4 placement;
        float alpha;
    };

private:
    void draw_shadows(const std::vector<Shadow>& shadows, const engine::Mat4& view_proj);

    GpuCache& cache_;
    SkyRenderer sky_;
    WaterRenderer water_;
    unsigned program_ = 0;
    int u_mvp_ = -1, u_model_ = -1, u_color_ = -1, u_tex_ = -1, u_has_tex_ = -1, u_eye_ = -1;
    int u_to_sun_ = -1, u_sun_ = -1, u_sky_ = -1, u_bounce_ = -1, u_haze_ = -1, u_haze_range_ = -1;
};

}  // namespace app
