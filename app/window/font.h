#pragma once
// A baked bitmap font for the UI (stb_truetype over DejaVu Sans).
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct GlyphQuad {
    float x0, y0, x1, y1;  // screen pixels, y down
    float u0, v0, u1, v1;
};

class Font {
public:
    // Bakes printable ASCII at `pixel_height`, on an atlas large enough for it. False when the file cannot be read or baked.
    bool load(const std::string& ttf_path, float pixel_height);
    bool loaded() const { return !atlas_.empty(); }

    // Quads of `text` drawn with its baseline at y, scaled from the baked size to `size`.
    std::vector<GlyphQuad> layout(std::string_view text, float x, float baseline_y, float size) const;
    float measure(std::string_view text, float size) const;
    float ascent(float size) const { return ascent_ * size / pixel_height_; }
    float line_height(float size) const { return (ascent_ - descent_) * size / pixel_height_; }

    const std::vector<unsigned char>& atlas() const { return atlas_; }  // one byte a pixel
    int atlas_size() const { return atlas_size_; }

    static std::string default_path();

private:
    int atlas_size_ = 512;
    static constexpr int kFirst = 32, kCount = 95;
    struct Glyph {
        unsigned short x0, y0, x1, y1;
        float xoff, yoff, xadvance;
    };
    std::vector<unsigned char> atlas_;
    Glyph glyphs_[kCount]{};
    float pixel_height_ = 32, ascent_ = 0, descent_ = 0;
};

}  // namespace app
