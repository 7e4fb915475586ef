#pragma once
// A baked bitmap font for the UI (stb_truetype over DejaVu Sans). Text is UTF-8: printable
// ASCII, Latin-1 and the punctuation of the game's texts (dashes, quotes, ellipsis, bullet) are
// drawn; anything else draws as '?'.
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
    // The bytes of a font file; empty when it cannot be read or holds no font.
    static std::vector<unsigned char> read(const std::string& ttf_path);
    // Bakes the drawn characters at `pixel_height` into `atlas` (one byte a pixel, atlas_width()
    // by atlas_height(), just large enough for them). The caller puts it on the GPU and lets it
    // go: the font keeps only where each glyph sits. False when the font cannot be baked.
    bool load(const std::vector<unsigned char>& ttf, float pixel_height, std::vector<unsigned char>& atlas);
    bool loaded() const { return !glyphs_.empty(); }
    // The bake as bytes (where each glyph sits, the metrics and the atlas) to keep for a later
    // run, and back: false, and nothing changed, for bytes that are not a whole bake.
    std::vector<char> save(const std::vector<unsigned char>& atlas) const;
    bool restore(const std::vector<char>& bytes, std::vector<unsigned char>& atlas);

    // Quads of `text` drawn with its baseline at y, scaled from the baked size to `size`.
    std::vector<GlyphQuad> layout(std::string_view text, float x, float baseline_y, float size) const;
    float measure(std::string_view text, float size) const;
    float ascent(float size) const { return ascent_ * size / pixel_height_; }
    float line_height(float size) const { return (ascent_ - descent_) * size / pixel_height_; }

    int atlas_width() const { return atlas_width_; }
    int atlas_height() const { return atlas_height_; }

    static std::string default_path();

    // Whether `code_point` has a glyph of its own (false: it draws as '?').
    static bool draws(char32_t code_point);

private:
    struct Glyph {
        unsigned short x0, y0, x1, y1;
        float xoff, yoff, xadvance;
    };
    const Glyph& glyph(char32_t code_point) const;

    int atlas_width_ = 0, atlas_height_ = 0;
    std::vector<Glyph> glyphs_;  // the ranges of kRanges one after the other
    float pixel_height_ = 32, ascent_ = 0, descent_ = 0;
};

}  // namespace app
