#pragma once
// Draws the live scenes from the active camera: every visible renderer's mesh with its
// material, lit by the sun and the sky, hazed with distance, under the sky dome, with a soft
// blob shadow on the ground under each dynamic body. What is drawn, and in which order, comes
// from engine::collect (engine/render/draw_lists.h); this only issues the GL calls.
#include <vector>

#include "app/window/gl_state.h"
#include "app/window/mesh_program.h"
#include "app/window/sky_renderer.h"
#include "app/window/water_renderer.h"
#include "engine/core/math.h"
#include "engine/render/draw_lists.h"

namespace engine {
class SceneManager;
}  // namespace engine

namespace app {

class GpuCache;

class SceneRenderer {
public:
    explicit SceneRenderer(GpuCache& cache) : cache_(cache), sky_(cache) {}
    // The live scenes into the bound target of `width` x `height` pixels: collected, then submitted.
    void draw(engine::SceneManager& scenes, int width, int height);
    // Issues the GL calls for lists collected for a target of that size.
    void submit(const engine::DrawLists& lists, int width, int height);
    // Whether grounds get the detail of their kind (a quality setting: it costs two texture
    // lookups a pixel of ground), else they are drawn in their flat colour.
    void set_ground_detail(bool on) { ground_detail_ = on; }
    // Meshes the last frame drew (the sky and the shadows included).
    int draws() const { return draws_; }

private:
    // Builds the programs the first time; false (and logged once) when they cannot be built.
    bool programs_ready();
    void draw_shadows(const std::vector<engine::BlobShadow>& shadows, const engine::Mat4& view_proj);

    GpuCache& cache_;
    SkyRenderer sky_;
    WaterRenderer water_;
    MeshProgram flat_, textured_, ground_;
    GlBindings bound_;
    bool built_ = false, ready_ = false, ground_detail_ = true;
    int draws_ = 0;
};

}  // namespace app
