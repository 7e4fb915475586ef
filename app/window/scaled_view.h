#pragma once
// Where the 3D view is drawn: the window itself at scale 1, else a framebuffer of its own at
// the internal resolution that end() scales up into the window. The HUD and text are drawn
// after, into the window at its full resolution, so they stay crisp whatever the scale. The
// scaling is one filtered triangle over the window: on a software renderer a scaled
// glBlitFramebuffer costs more than drawing the view whole.
// Multisampled, the view is drawn into a target of 4 samples a pixel (at any scale), resolved
// into the texture the triangle scales.
#include "app/window/gl_object.h"
#include "engine/render/resolution_scale.h"

namespace app {

class ScaledView {
public:
    static constexpr int kSamples = 4;

    // Binds the view's target for a window of `width` x `height` pixels at `scale`, multisampled
    // or not; the view draws into size() pixels.
    void begin(int width, int height, float scale, bool multisampled = false);
    // Scales what was drawn up into the window, and binds the window again. Where the program
    // that scales cannot be built (logged once) the window shows nothing of the view.
    void end();
    engine::ViewSize size() const { return view_; }
    // Whether the frame begun is multisampled: false also where the driver cannot (logged once).
    bool multisampled() const { return samples_ > 0; }

private:
    void make_target(engine::ViewSize size);
    // False when the driver gives no multisampled target of that size.
    bool make_multisampled(engine::ViewSize size);
    void drop_targets();
    bool program_ready();

    gl::Program program_;
    gl::VertexArray vertices_;  // none: the triangle's corners come from the vertex's number
    bool built_ = false;
    gl::Framebuffer framebuffer_;
    gl::Texture colour_;
    gl::Renderbuffer depth_;
    gl::Framebuffer sampled_;  // the multisampled target, resolved into framebuffer_
    gl::Renderbuffer sampled_colour_, sampled_depth_;
    int samples_ = 0;
    bool refused_ = false;  // the driver would not make a multisampled target
    engine::ViewSize target_, view_, window_;
};

}  // namespace app
