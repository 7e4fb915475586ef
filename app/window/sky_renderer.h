#pragma once
// The sky behind the scene: drawn after the opaque things, at the far depth, so only the
// pixels nothing covers pay for it.
#include <memory>
#include <string>

#include "app/window/gl_object.h"
#include "engine/core/math.h"
#include "engine/render/sky.h"

namespace engine {
struct Mesh;
}

namespace app {

class GpuCache;

class SkyRenderer {
public:
    explicit SkyRenderer(GpuCache& cache) : cache_(cache) {}
    bool init(std::string& error);
    // `view_proj_rotation`: the camera's projection times its view without the translation.
    // `look`: the sky to draw; its dome is made again when it changes.
    void draw(const engine::Mat4& view_proj_rotation, const engine::SkyLook& look);

private:
    GpuCache& cache_;
    std::shared_ptr<engine::Mesh> dome_;
    engine::SkyLook dome_look_;
    gl::Program program_;
    int u_mvp_ = -1;
};

}  // namespace app
