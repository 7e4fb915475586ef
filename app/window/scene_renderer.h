#pragma once
// Draws the live scenes from the active camera: every visible renderer's mesh with its
// material, lit by one directional light, with a soft blob shadow under each dynamic body.
#include <memory>
#include <unordered_map>
#include <vector>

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
    explicit SceneRenderer(GpuCache& cache) : cache_(cache) {}
    bool init(std::string& error);
    void draw(engine::SceneManager& scenes, int width, int height);

private:
    void draw_shadows(const std::vector<engine::Mat4>& shadows, const engine::Mat4& view_proj);

    GpuCache& cache_;
    unsigned program_ = 0;
    int u_mvp_ = -1, u_model_ = -1, u_color_ = -1, u_tex_ = -1, u_has_tex_ = -1, u_light_ = -1, u_eye_ = -1;
};

}  // namespace app
