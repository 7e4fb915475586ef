#pragma once
// Where the 3D view is drawn: the window itself at scale 1, else a framebuffer of its own at
// the internal resolution that end() scales up into the window. The HUD and text are drawn
// after, into the window at its full resolution, so they stay crisp whatever the scale. The
// scaling is one filtered triangle over the window: on a software renderer a scaled
// glBlitFramebuffer costs more than drawing the view whole.
#include "app/window/gl_object.h"
#include "engine/render/resolution_scale.h"

namespace app {

class ScaledView {
public:
    // Binds the view's target for a window of `width` x `height` pixels at `scale`; the view
    // draws into size() pixels.
    void begin(int width, int height, float scale);
    // Scales what was drawn up into the window, and binds the window again. Where the program
    // that scales cannot be built (logged once) the window shows nothing of the view.
    void end();
    engine::ViewSize size() const { return view_; }

private:
    void make_target(engine::ViewSize size);
    bool program_ready();

    gl::Program program_;
    gl::VertexArray vertices_;  // none: the triangle's corners come from the vertex's number
    bool built_ = false;
    gl::Framebuffer framebuffer_;
    gl::Texture colour_;
    gl::Renderbuffer depth_;
    engine::ViewSize target_, view_, window_;
};

}  // namespace app
