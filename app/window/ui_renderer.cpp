#include "app/window/ui_renderer.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "app/window/control_look.h"
#include "app/window/gl_shader.h"
#include "app/window/gpu_cache.h"
#include "app/window/ui_frame.h"
#include "engine/core/assets.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace app {

namespace {
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_shape;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_shape;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_shape = a_shape;
    gl_Position = vec4(a_pos / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";
// One program for each kind of quad, each doing only its own work: a software renderer runs the
// whole of a shader for every pixel a quad covers, branches and lookups it does not need
// included, and the UI covers much of the window.
const char* kPictureFragment = R"(#version 300 es
precision mediump float;
in highp vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_tex;
out vec4 frag;
void main() { frag = v_color * texture(u_tex, v_uv); }
)";
// Text: its atlas holds coverage in one channel.
const char* kCoverageFragment = R"(#version 300 es
precision mediump float;
in highp vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_tex;
out vec4 frag;
void main() { frag = vec4(v_color.rgb, v_color.a * texture(u_tex, v_uv).r); }
)";
const char* kFlatFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
out vec4 frag;
void main() { frag = v_color; }
)";
// A pad: the distance to its rounded box (or the box's outline), softened over one pixel at
// whatever size it is drawn.
const char* kPadFragment = R"(#version 300 es
precision mediump float;
in highp vec2 v_uv;
in vec4 v_color;
in highp vec4 v_shape;
out vec4 frag;
void main() {
    highp vec2 q = abs(v_uv) - v_shape.xy + v_shape.z;
    highp float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_shape.z;
    if (v_shape.w > 0.0) d = abs(d + v_shape.w * 0.5) - v_shape.w * 0.5;
    highp float pixel = max(length(fwidth(v_uv)) * 0.7071, 1e-4);
    frag = vec4(v_color.rgb, v_color.a * clamp(0.5 - d / pixel, 0.0, 1.0));
}
)";

// Screen pixels per unit of a rectangle's own space.
float pixels_per_unit(const engine::Mat4& to_screen) { return glm::length(engine::Vec2(to_screen[0])); }
}  // namespace

bool UiRenderer::Fill::build(const char* fragment, std::string& error) {
    program.reset(gl::build_program(kVertex, fragment, error));
    u_screen = glGetUniformLocation(program.get(), "u_screen");
    u_tex = glGetUniformLocation(program.get(), "u_tex");
    return static_cast<bool>(program);
}

bool UiRenderer::init(std::string& error) {
    for (auto [fill, fragment] : {std::pair{&pictures_, kPictureFragment}, {&coverage_, kCoverageFragment},
                                  {&flat_, kFlatFragment}, {&pads_, kPadFragment}})
        if (!fill->build(fragment, error)) return false;
    vao_ = gl::make_vertex_array();
    glBindVertexArray(vao_.get());
    vbo_ = gl::make_buffer();
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    const GLsizei stride = sizeof(QuadVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, shape)));
    glBindVertexArray(0);
    // On a software renderer sampling between two mip levels costs the UI several times what
    // bilinear sampling of one does, and the UI's sprites are mostly drawn at their size or larger.
    unmipped_ = gl::make_sampler();
    glSamplerParameteri(unmipped_.get(), GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(unmipped_.get(), GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(unmipped_.get(), GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(unmipped_.get(), GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Each size is baked the first time text is drawn at it. The fallback, which every text is
    // measured with, is baked now: it is the check that the font reads and bakes at all.
    FontBakes::Gpu gpu{[this](const std::vector<unsigned char>& pixels, int w, int h) {
                           return cache_.upload_alpha_texture(pixels.data(), w, h);
                       },
                       [this](unsigned texture) { cache_.free_texture(texture); }};
    fonts_ = std::make_unique<FontBakes>(Font::default_path(), std::move(gpu));
    if (!fonts_->at(FontBakes::kFallbackSize).font.loaded()) {
        error = "the UI font " + Font::default_path() + " cannot be read";
        fonts_.reset();
        return false;
    }
    return true;
}

void UiRenderer::push_quad(const engine::Vec2 c[4], const engine::Color& col, float u0, float v0, float u1, float v1,
                           const engine::Vec4& s) {
    const QuadVertex q[4] = {{c[0].x, c[0].y, u0, v0, col.r, col.g, col.b, col.a, {s.x, s.y, s.z, s.w}},
                             {c[1].x, c[1].y, u1, v0, col.r, col.g, col.b, col.a, {s.x, s.y, s.z, s.w}},
                             {c[2].x, c[2].y, u1, v1, col.r, col.g, col.b, col.a, {s.x, s.y, s.z, s.w}},
                             {c[3].x, c[3].y, u0, v1, col.r, col.g, col.b, col.a, {s.x, s.y, s.z, s.w}}};
    for (int i : {0, 1, 2, 0, 2, 3}) batch_.push_back(q[i]);
}

void UiRenderer::push_pad(const engine::Mat4& to_screen, engine::Vec2 min, engine::Vec2 max,
                          const engine::PadShape& shape, const engine::Color& color, int width, int height) {
    // A pixel more all round, so the soft edge is not cut off by the quad.
    const engine::Vec2 margin(1 / std::max(pixels_per_unit(to_screen), 1e-3f));
    const engine::Vec2 lo = min - margin, hi = max + margin, centre = (min + max) * 0.5f;
    auto at = [&](float x, float y) {
        const engine::Vec4 p = to_screen * engine::Vec4(x, y, 0, 1);
        return engine::Vec2(p.x, p.y);
    };
    const engine::Vec2 corners[4] = {at(lo.x, lo.y), at(hi.x, lo.y), at(hi.x, hi.y), at(lo.x, hi.y)};
    use(&pads_, 0, width, height);
    push_quad(corners, color, lo.x - centre.x, lo.y - centre.y, hi.x - centre.x, hi.y - centre.y,
              engine::Vec4(shape.half, shape.corner, shape.ring));
}

void UiRenderer::use(const Fill* fill, unsigned texture, int width, int height, bool mipmapped) {
    if (fill == batch_fill_ && texture == batch_texture_ && mipmapped == batch_mipmapped_) return;
    flush(width, height);
    batch_fill_ = fill;
    batch_texture_ = texture;
    batch_mipmapped_ = mipmapped;
}

void UiRenderer::use_sprite(const std::shared_ptr<engine::Texture>& texture, const engine::Vec2 c[4], int width,
                            int height) {
    // The white texture is flat colour: nothing to sample.
    if (!texture || texture->name == "white") return use(&flat_, 0, width, height);
    const float across = glm::length(c[1] - c[0]), up = glm::length(c[3] - c[0]);
    const bool minified = 2 * across < static_cast<float>(texture->width) || 2 * up < static_cast<float>(texture->height);
    use(&pictures_, cache_.texture(texture), width, height, minified);
}

void UiRenderer::flush(int width, int height) {
    if (batch_.empty() || !batch_fill_) return;
    const Fill& fill = *batch_fill_;
    glUseProgram(fill.program.get());
    glUniform2f(fill.u_screen, static_cast<float>(width), static_cast<float>(height));
    if (fill.u_tex >= 0) {
        glUniform1i(fill.u_tex, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, batch_texture_);
        if (!batch_mipmapped_) glBindSampler(0, unmipped_.get());
    }
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(QuadVertex)), batch_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    glBindSampler(0, 0);
    glBindVertexArray(0);
    batch_.clear();
}

void UiRenderer::draw_text(const std::string& text, const engine::Mat4& to_screen, engine::Vec2 min,
                           engine::Vec2 max, float size, int alignment, const engine::Color& color, int width,
                           int height) {
    if (text.empty()) return;
    // A line too long for its rectangle is drawn smaller until it fits, never over its edges.
    const float room = max.x - min.x;
    if (const float natural = fonts_->at(FontBakes::kFallbackSize).font.measure(text, size); natural > room && room > 0)
        size *= room / natural;
    const FontBakes::Baked& baked = fonts_->at(size * pixels_per_unit(to_screen));
    const Font& font = baked.font;
    if (!font.loaded()) return;
    // Lay out in the rectangle's own units (y up), then map each glyph corner to the screen.
    const float w = font.measure(text, size);
    const int col = alignment % 3, row = alignment / 3;  // upper, middle, lower
    const float x = col == 0 ? min.x : col == 1 ? (min.x + max.x - w) * 0.5f : max.x - w;
    const float line = font.line_height(size);
    const float top = row == 0 ? max.y : row == 1 ? (min.y + max.y + line) * 0.5f : min.y + line;
    const float baseline = top - font.ascent(size);
    use(&coverage_, baked.texture, width, height);
    const std::vector<GlyphQuad> glyphs = font.layout(text, x, 0, size);
    // A soft shadow first, so light text reads over the bright 3D view.
    const float drop = std::max(1.f, size * 0.06f);
    const engine::Color shadow{0, 0, 0, 0.4f * color.a};
    for (int pass = 0; pass < 2; ++pass) {
        const float dx = pass == 0 ? drop : 0, dy = pass == 0 ? -drop : 0;
        for (const GlyphQuad& g : glyphs) {
            // Glyph y runs down from the baseline.
            auto at = [&](float gx, float gy) {
                const engine::Vec4 p = to_screen * engine::Vec4(gx + dx, baseline - gy + dy, 0, 1);
                return engine::Vec2(p.x, p.y);
            };
            const engine::Vec2 corners[4] = {at(g.x0, g.y1), at(g.x1, g.y1), at(g.x1, g.y0), at(g.x0, g.y0)};
            push_quad(corners, pass == 0 ? shadow : color, g.u0, g.v1, g.u1, g.v0);
        }
    }
}

void UiRenderer::draw(const UiFrame& frame, int width, int height) {
    fonts_->next_frame();
    glViewport(0, 0, width, height);
    if (frame.cover) {
        glClearColor(frame.cover->r, frame.cover->g, frame.cover->b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (engine::Graphic* g : frame.graphics) {
        engine::RectTransform* rect = g->rect();
        if (!rect) continue;
        auto geo = rect->geometry();
        const ControlLook look = control_look(g->game_object());
        if (look.pressed && look.control) {
            // Shrinks about the control's centre, with everything drawn for it.
            if (const auto* crect = look.control->get_component<engine::RectTransform>()) {
                const auto cgeo = crect->geometry();
                const engine::Vec2 cc = (cgeo.min() + cgeo.max()) * 0.5f;
                const engine::Vec4 centre = cgeo.to_screen * engine::Vec4(cc, 0, 1);
                const engine::Vec3 pivot(centre.x, centre.y, 0);
                geo.to_screen = glm::translate(engine::Mat4(1), pivot) *
                                glm::scale(engine::Mat4(1), engine::Vec3(kPressedScale, kPressedScale, 1)) *
                                glm::translate(engine::Mat4(1), -pivot) * geo.to_screen;
            }
        }
        const engine::Vec2 mn = geo.min(), mx = geo.max();
        auto at = [&](float x, float y) {
            const engine::Vec4 p = geo.to_screen * engine::Vec4(x, y, 0, 1);
            return engine::Vec2(p.x, p.y);
        };
        if (auto* image = dynamic_cast<engine::Image*>(g)) {
            const engine::Color c = image_color(*image, look);
            if (c.a <= 0) continue;
            if (image->sprite) {
                if (const auto pad = engine::pad_shape(image->sprite->texture, image->sprite->size, mx - mn)) {
                    push_pad(geo.to_screen, mn, mx, *pad, c, width, height);
                    continue;
                }
            }
            const auto tex = image->sprite ? engine::Assets::shared().find<engine::Texture>(image->sprite->texture) : nullptr;
            const engine::Vec2 corners[4] = {at(mn.x, mn.y), at(mx.x, mn.y), at(mx.x, mx.y), at(mn.x, mx.y)};
            use_sprite(tex, corners, width, height);
            push_quad(corners, c);
        } else if (auto* text = dynamic_cast<engine::Text*>(g)) {
            draw_text(text->text, geo.to_screen, mn, mx, static_cast<float>(text->font_size),
                      static_cast<int>(text->alignment), looked(text->color, look), width, height);
        }
    }
    flush(width, height);
}

void UiRenderer::draw_overlays(const std::vector<OverlayRect>& rects, int width, int height) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    for (const OverlayRect& r : rects) {
        const engine::Vec2 corners[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
        // An ad's pads are in proportion to themselves: it is drawn at the network's sizes.
        if (const auto pad = engine::pad_shape(r.texture, r.max - r.min, r.max - r.min)) {
            if (r.color.a > 0) push_pad(engine::Mat4(1), r.min, r.max, *pad, r.color, width, height);
        } else {
            use_sprite(r.texture.empty() ? nullptr : engine::Assets::shared().find<engine::Texture>(r.texture), corners,
                       width, height);
            if (r.color.a > 0) push_quad(corners, r.color);
        }
        if (!r.label.empty()) {
            const engine::Mat4 identity(1);
            draw_text(r.label, identity, r.min, r.max, r.label_size, r.label_alignment, r.label_color, width, height);
        }
    }
    flush(width, height);
}

}  // namespace app
