#pragma once
// Draws the live scenes from the active camera: every visible renderer's mesh with its
// material, lit by the sun and the sky, hazed with distance, under the sky dome, with a soft
// blob shadow on the ground under each dynamic body.
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/window/mesh_program.h"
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
    void draw(engine::SceneManager& scenes, int width, int height);
    // Meshes the last frame drew (the sky and the shadows included).
    int draws() const { return draws_; }

    struct Shadow {
        engine::Mat4 placement;
        float alpha;
    };

private:
    // Builds the programs the first time; false (and logged once) when they cannot be built.
    bool programs_ready();
    void draw_shadows(const std::vector<Shadow>& shadows, const engine::Mat4& view_proj);

    GpuCache& cache_;
    SkyRenderer sky_;
    WaterRenderer water_;
    MeshProgram flat_, textured_;
    bool built_ = false, ready_ = false;
    int draws_ = 0;
};

}  // namespace app
