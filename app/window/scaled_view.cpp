#include "app/window/scaled_view.h"

#include <epoxy/gl.h>

namespace app {

void ScaledView::make_target(engine::ViewSize size) {
    framebuffer_ = gl::make_framebuffer();
    colour_ = gl::make_texture();
    depth_ = gl::make_renderbuffer();
    glBindTexture(GL_TEXTURE_2D, colour_.get());
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.width, size.height);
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
    if (view_ != window_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.get());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Filtered, so an edge is softened by the scale instead of stepped.
        glBlitFramebuffer(0, 0, view_.width, view_.height, 0, 0, window_.width, window_.height, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, window_.width, window_.height);
}

}  // namespace app
