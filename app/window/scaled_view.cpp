#include "app/window/scaled_view.h"

#include <epoxy/gl.h>

#include <string>

#include "app/window/gl_shader.h"
#include "engine/platform/log.h"

namespace app {

namespace {
// One triangle that covers the window, its texture coordinates 0..1 over the window.
const char* kVertex = R"(#version 300 es
out vec2 v_uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_view;
in vec2 v_uv;
out vec4 frag;
void main() { frag = vec4(texture(u_view, v_uv).rgb, 1.0); }
)";
}  // namespace

bool ScaledView::program_ready() {
    if (!built_) {
        built_ = true;
        std::string error;
        program_.reset(gl::build_program(kVertex, kFragment, error));
        if (!program_) engine::log::error("The 3D view cannot be scaled to the window: " + error);
        vertices_ = gl::make_vertex_array();
    }
    return static_cast<bool>(program_);
}

void ScaledView::make_target(engine::ViewSize size) {
    framebuffer_ = gl::make_framebuffer();
    colour_ = gl::make_texture();
    depth_ = gl::make_renderbuffer();
    glBindTexture(GL_TEXTURE_2D, colour_.get());
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.width, size.height);
    // Filtered, so an edge is softened by the scale instead of stepped.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width, size.height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.get(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
    target_ = size;
}

void ScaledView::begin(int width, int height, float scale) {
    window_ = {width, height};
    view_ = engine::scaled_size(width, height, scale);
    if (view_ == window_) {
        // Drawn straight into the window, with no copy; a target left from a lower scale goes.
        if (framebuffer_) {
            framebuffer_.reset();
            colour_.reset();
            depth_.reset();
            target_ = {};
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else if (view_ != target_) {
        make_target(view_);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    }
    glViewport(0, 0, view_.width, view_.height);
}

void ScaledView::end() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window_.width, window_.height);
    if (view_ == window_ || !program_ready()) return;
    // Every pixel of the window is written: nothing to clear, blend or test.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glUseProgram(program_.get());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_.get());
    glBindVertexArray(vertices_.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace app
