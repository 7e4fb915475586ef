#include "app/window/font.h"

#include <algorithm>
#include <fstream>

#include "app/window/utf8.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace app {

std::string Font::default_path() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

namespace {
struct Range {
    char32_t first;
    int count;
};
// Printable ASCII, Latin-1 from the no-break space on (the middle dot among them), and General
// Punctuation's dashes, quotes, bullet and ellipsis.
constexpr Range kRanges[] = {{0x20, 95}, {0xA0, 96}, {0x2010, 24}};
constexpr int glyph_count() {
    int n = 0;
    for (const Range& r : kRanges) n += r.count;
    return n;
}

// Where `code_point` sits among the glyphs, or -1.
int glyph_index(char32_t code_point) {
    int base = 0;
    for (const Range& r : kRanges) {
        if (code_point >= r.first && code_point < r.first + static_cast<char32_t>(r.count))
            return base + static_cast<int>(code_point - r.first);
        base += r.count;
    }
    return -1;
}
}  // namespace

bool Font::draws(char32_t code_point) { return glyph_index(code_point) >= 0; }

const Font::Glyph& Font::glyph(char32_t code_point) const {
    const int i = glyph_index(code_point);
    return glyphs_[static_cast<size_t>(i >= 0 ? i : glyph_index(U'?'))];
}

std::vector<unsigned char> Font::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::vector<unsigned char> ttf(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(ttf.data()), static_cast<std::streamsize>(ttf.size()))) return {};
    stbtt_fontinfo info;
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) return {};
    return ttf;
}

bool Font::load(const std::vector<unsigned char>& ttf, float pixel_height) {
    stbtt_fontinfo info;
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) return false;

    constexpr int kCount = glyph_count();
    std::vector<stbtt_packedchar> packed(kCount);
    std::vector<stbtt_pack_range> ranges;
    int offset = 0;
    for (const Range& r : kRanges) {
        stbtt_pack_range range{};
        range.font_size = pixel_height;
        range.first_unicode_codepoint_in_range = static_cast<int>(r.first);
        range.num_chars = r.count;
        range.chardata_for_range = packed.data() + offset;
        ranges.push_back(range);
        offset += r.count;
    }
    // The smallest square atlas the glyphs fit on, from a guess at their area.
    const float area = kCount * pixel_height * pixel_height * 0.75f;
    int side = 256;
    while (static_cast<float>(side) * side < area && side < 4096) side *= 2;
    std::vector<unsigned char> atlas;
    for (bool done = false; !done; side *= 2) {
        if (side > 4096) return false;
        atlas.assign(static_cast<size_t>(side) * side, 0);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, atlas.data(), side, side, 0, 1, nullptr)) return false;
        done = stbtt_PackFontRanges(&pack, ttf.data(), 0, ranges.data(), static_cast<int>(ranges.size())) != 0;
        stbtt_PackEnd(&pack);
        if (done) atlas_size_ = side;
    }
    glyphs_.clear();
    for (const stbtt_packedchar& c : packed) glyphs_.push_back(Glyph{c.x0, c.y0, c.x1, c.y1, c.xoff, c.yoff, c.xadvance});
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
    for (std::size_t at = 0; at < text.size();) {
        const Glyph& g = glyph(next_code_point(text, at));
        const float x0 = x + g.xoff * s, y0 = baseline_y + g.yoff * s;
        out.push_back(GlyphQuad{x0, y0, x0 + (g.x1 - g.x0) * s, y0 + (g.y1 - g.y0) * s, g.x0 * inv, g.y0 * inv,
                                g.x1 * inv, g.y1 * inv});
        x += g.xadvance * s;
    }
    return out;
}

float Font::measure(std::string_view text, float size) const {
    float w = 0;
    for (std::size_t at = 0; at < text.size();) w += glyph(next_code_point(text, at)).xadvance;
    return w * size / pixel_height_;
}

}  // namespace app
