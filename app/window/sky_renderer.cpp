/*
 * Draws the sky as a coloured dome mesh held at the far plane. init() builds the program and a
 * first dome and must succeed before draw(), which remakes the dome only when the look differs
 * from the one it was built for. draw() sets fixed GL state on leaving, whatever was set before:
 * blending, culling and depth writes on, the depth test GL_LESS and no vertex array bound.
 */
#include "app/window/sky_renderer.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "app/window/gl_shader.h"
#include "app/window/gpu_cache.h"
#include "engine/render/mesh.h"
#include "engine/render/sky.h"

namespace app {

namespace {
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 a_color;
uniform mat4 u_mvp;
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = (u_mvp * vec4(a_position, 1.0)).xyww;  // on the far plane
}
)";
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
out vec4 frag;
void main() { frag = v_color; }
)";
}  // namespace

bool SkyRenderer::init(std::string& error) {
    program_.reset(gl::build_program(kVertex, kFragment, error));
    if (!program_) return false;
    u_mvp_ = glGetUniformLocation(program_.get(), "u_mvp");
    dome_look_ = engine::sky_look();
    dome_ = engine::make_sky_mesh(dome_look_);
    return true;
}

void SkyRenderer::draw(const engine::Mat4& view_proj_rotation, const engine::SkyLook& look) {
    if (!(look == dome_look_)) {
        dome_look_ = look;
        dome_ = engine::make_sky_mesh(look);
    }
    const GpuMesh& gpu = cache_.mesh(dome_);
    glUseProgram(program_.get());
    glUniformMatrix4fv(u_mvp_, 1, GL_FALSE, glm::value_ptr(view_proj_rotation));
    glDisable(GL_CULL_FACE);
    // The vertex shader's xyww makes the depth w / w = 1, equal to that of a cleared pixel, so
    // GL_LESS would reject the whole sky.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(gpu.vao.get());
    // The dome covers what is behind it: only the sun and the clouds blend.
    const auto dome = static_cast<int>(engine::sky_dome_index_count());
    glDisable(GL_BLEND);
    gpu.draw(0, dome);
    glEnable(GL_BLEND);
    gpu.draw(dome, gpu.index_count - dome);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
}

}  // namespace app
