#pragma once
// The sky behind the scene: drawn after the opaque things, at the far depth, so only the
// pixels nothing covers pay for it.
#include <memory>
#include <string>

#include "app/window/gl_object.h"
#include "engine/core/math.h"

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
    void draw(const engine::Mat4& view_proj_rotation);

private:
    GpuCache& cache_;
    std::shared_ptr<engine::Mesh> dome_;
    gl::Program program_;
    int u_mvp_ = -1;
};

}  // namespace app
