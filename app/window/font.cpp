#include "app/window/font.h"

#include <fstream>
#include <iterator>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace app {

std::string Font::default_path() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

bool Font::load(const std::string& path, float pixel_height) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (ttf.empty()) return false;
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) return false;

    const int side = pixel_height <= 48 ? 512 : pixel_height <= 100 ? 1024 : 2048;
    std::vector<unsigned char> atlas(static_cast<size_t>(side) * side);
    stbtt_bakedchar baked[kCount];
    if (stbtt_BakeFontBitmap(ttf.data(), 0, pixel_height, atlas.data(), side, side, kFirst, kCount, baked) <= 0)
        return false;
    atlas_size_ = side;
    for (int i = 0; i < kCount; ++i)
        glyphs_[i] = Glyph{baked[i].x0, baked[i].y0, baked[i].x1, baked[i].y1, baked[i].xoff, baked[i].yoff,
                           baked[i].xadvance};
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, pixel_height);
    ascent_ = asc * scale;
    descent_ = desc * scale;
    pixel_height_ = pixel_height;
    atlas_ = std::move(atlas);
    return true;
}

std::vector<GlyphQuad> Font::layout(std::string_view text, float x, float baseline_y, float size) const {
    std::vector<GlyphQuad> out;
    const float s = size / pixel_height_;
    const float inv = 1.f / static_cast<float>(atlas_size_);
    for (unsigned char ch : text) {
        if (ch < kFirst || ch >= kFirst + kCount) ch = '?';
        const Glyph& g = glyphs_[ch - kFirst];
        const float x0 = x + g.xoff * s, y0 = baseline_y + g.yoff * s;
        out.push_back(GlyphQuad{x0, y0, x0 + (g.x1 - g.x0) * s, y0 + (g.y1 - g.y0) * s, g.x0 * inv, g.y0 * inv,
                                g.x1 * inv, g.y1 * inv});
        x += g.xadvance * s;
    }
    return out;
}

float Font::measure(std::string_view text, float size) const {
    float w = 0;
    for (unsigned char ch : text) {
        if (ch < kFirst || ch >= kFirst + kCount) ch = '?';
        w += glyphs_[ch - kFirst].xadvance;
    }
    return w * size / pixel_height_;
}

}  // namespace app
