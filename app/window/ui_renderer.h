#pragma once
// Draws the UI canvases over the 3D view (images, button looks, texts), then the ad
// placeholders over everything.
#include <memory>
#include <string>
#include <vector>

#include "app/window/font_bakes.h"
#include "app/window/gl_object.h"
#include "engine/core/math.h"
#include "engine/ui/pad_shape.h"

namespace engine {
class Texture;
}

namespace app {

class GpuCache;
struct UiFrame;

// A rectangle in screen pixels (origin bottom-left), for overlays that are not UI objects: flat,
// or a texture of the shared assets tinted by `color`, with a line of text over it.
struct OverlayRect {
    engine::Vec2 min, max;
    engine::Color color;
    std::string label;
    float label_size = 20;
    std::string texture{};  // empty: flat
    engine::Color label_color{1, 1, 1, 1};
    int label_alignment = 4;  // as a Text's: 0 upper left .. 4 middle centre .. 8 lower right
};

class UiRenderer {
public:
    explicit UiRenderer(GpuCache& cache) : cache_(cache) {}
    bool init(std::string& error);
    void draw(const UiFrame& frame, int width, int height);
    void draw_overlays(const std::vector<OverlayRect>& rects, int width, int height);

private:
    struct QuadVertex {
        float x, y, u, v;
        float r, g, b, a;
        // A pad's shape (half size, corner, ring; the rectangle's own units), with u, v the
        // point in those units from its centre; zero: a textured quad.
        float shape[4];
    };
    // A quad from its four screen corners (bottom-left, bottom-right, top-right, top-left).
    void push_quad(const engine::Vec2 corners[4], const engine::Color& color, float u0 = 0, float v0 = 0,
                   float u1 = 1, float v1 = 1, const engine::Vec4& shape = engine::Vec4(0));
    // A pad drawn as its shape over the rectangle `min`..`max` of its own space.
    void push_pad(const engine::Mat4& to_screen, engine::Vec2 min, engine::Vec2 max, const engine::PadShape& shape,
                  const engine::Color& color, int width, int height);
    // A program the UI draws with: pictures, text, flat quads or pads drawn as their shape.
    struct Fill {
        gl::Program program;
        int u_screen = -1, u_tex = -1;  // u_tex: -1 where it samples none
        bool build(const char* fragment, std::string& error);
    };
    // Quads go into one batch while they share a program, a texture and its filtering; a change
    // draws the batch. `mipmapped`: the texture is drawn at under half its size, which needs its
    // mip levels.
    void use(const Fill* fill, unsigned texture, int width, int height, bool mipmapped = false);
    // The batch for a quad with these corners of a shared assets' texture (none: flat).
    void use_sprite(const std::shared_ptr<engine::Texture>& texture, const engine::Vec2 corners[4], int width,
                    int height);
    void flush(int width, int height);
    void draw_text(const std::string& text, const engine::Mat4& to_screen, engine::Vec2 min, engine::Vec2 max,
                   float size, int alignment, const engine::Color& color, int width, int height);

    GpuCache& cache_;
    std::unique_ptr<FontBakes> fonts_;
    Fill pictures_, coverage_, flat_, pads_;
    gl::VertexArray vao_;
    gl::Buffer vbo_;
    gl::Sampler unmipped_;  // bilinear from the largest level only
    std::vector<QuadVertex> batch_;
    const Fill* batch_fill_ = nullptr;
    unsigned batch_texture_ = 0;
    bool batch_mipmapped_ = false;
};

}  // namespace app
