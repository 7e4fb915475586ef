/*
 * Draws the 3D view at its own size or with several samples a pixel, then spreads it over the
 * window. The scene is drawn between `begin`, which chooses and binds the target, and `end`, which
 * resolves the samples into a texture and draws that over the window. Targets are kept from frame
 * to frame and made again when the size or the sampling changes. With neither scaling nor
 * sampling, the scene goes straight into the window's framebuffer.
 */
#include "app/window/scaled_view.h"

#include <epoxy/gl.h>

#include <algorithm>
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
        // Set before the outcome is known, so a failed build is logged once and not tried again
        // each frame.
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
    glBindTexture(GL_TEXTURE_2D, colour_.get());
    // This storage cannot be resized, so a new view size needs a new texture.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.width, size.height);
    // Filtered, so an edge is softened by the scale instead of stepped.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Without clamping, filtering at the window's border would mix in the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.get(), 0);
    // Resolved into, the texture needs no depth of its own.
    depth_.reset();
    // Reads what `make_multisampled` left behind, so that has to run first. When it failed, the
    // scene is drawn into this framebuffer and needs the depth buffer.
    if (!sampled_) {
        depth_ = gl::make_renderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width, size.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
    }
    target_ = size;
}

bool ScaledView::make_multisampled(engine::ViewSize size) {
    int most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // The driver may offer fewer samples than wanted; below two there is nothing to gain, and the
    // caller falls back to a plain target.
    const int samples = std::min(kSamples, most);
    if (samples < 2) return false;
    sampled_ = gl::make_framebuffer();
    sampled_colour_ = gl::make_renderbuffer();
    sampled_depth_ = gl::make_renderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, sampled_colour_.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.width, size.height);
    glBindRenderbuffer(GL_RENDERBUFFER, sampled_depth_.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.width, size.height);
    glBindFramebuffer(GL_FRAMEBUFFER, sampled_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sampled_colour_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sampled_depth_.get());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // `samples_` is still 0 here, and an empty `sampled_` tells `make_target` to add depth.
        sampled_.reset();
        sampled_colour_.reset();
        sampled_depth_.reset();
        return false;
    }
    samples_ = samples;
    return true;
}

void ScaledView::drop_targets() {
    framebuffer_.reset();
    colour_.reset();
    depth_.reset();
    sampled_.reset();
    sampled_colour_.reset();
    sampled_depth_.reset();
    samples_ = 0;
    target_ = {};
}

void ScaledView::begin(int width, int height, float scale, bool multisampled) {
    window_ = {width, height};
    view_ = engine::scaled_size(width, height, scale);
    // Once refused, sampling counts as not asked for. Otherwise the comparison with `samples_`
    // below would differ every frame, and the targets would be made anew each time.
    multisampled = multisampled && !refused_;
    if (!multisampled && view_ == window_) {
        // Drawn straight into the window, with no copy; a target left from before goes.
        if (framebuffer_) drop_targets();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        if (view_ != target_ || multisampled != (samples_ > 0)) {
            drop_targets();
            if (multisampled && !make_multisampled(view_)) {
                refused_ = true;
                engine::log::warning("The 3D view cannot be multisampled here: it is drawn with one sample a pixel");
            }
            make_target(view_);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? sampled_.get() : framebuffer_.get());
    }
    glViewport(0, 0, view_.width, view_.height);
}

void ScaledView::end() {
    if (samples_ > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sampled_.get());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_.get());
        // Resolving samples needs equal rectangles on both sides, so the copy keeps the view's
        // size and the scaling is left to the triangle below.
        glBlitFramebuffer(0, 0, view_.width, view_.height, 0, 0, view_.width, view_.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // Its samples are not read again: a tiled GPU need not write them back.
        const GLenum spent[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
        glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, spent);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window_.width, window_.height);
    // No framebuffer means `begin` sent the scene straight to the window, which is already
    // complete.
    if (!framebuffer_ || !program_ready()) return;
    // Every pixel of the window is written: nothing to clear, blend or test.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glUseProgram(program_.get());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_.get());
    glBindVertexArray(vertices_.get());
    // Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3) in clip space, so the part inside
    // the window has texture coordinates 0 to 1.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // A depth clear obeys this mask, so it is turned on again for the next frame. Depth test,
    // culling and blending stay off, and later drawing has to enable what it needs.
    glDepthMask(GL_TRUE);
}

}  // namespace app
