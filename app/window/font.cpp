/*
 * Bakes a fixed set of characters into a one-byte-per-pixel atlas and turns UTF-8 text into
 * textured quads from it. read() supplies the file's bytes, then load() packs the glyphs and fills
 * the metrics; save() and restore() carry that result to a later run without baking. Glyphs lie in
 * one array in the order of kRanges, which load(), glyph_index() and the stored form all rely on.
 * layout() and measure() scale the baked sizes to the size asked for.
 */
#include "app/window/font.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <type_traits>

#include "app/window/utf8.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>  // before stb_truetype: it then packs glyphs tightly, tallest first
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace app {

std::string Font::default_path() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

namespace {
// A run of consecutive code points, from first to first + count - 1.
struct Range {
    char32_t first;
    int count;
};
// Printable ASCII, Latin-1 from the no-break space on (the middle dot among them), and General
// Punctuation's dashes, quotes, bullet and ellipsis.
constexpr Range kRanges[] = {{0x20, 95}, {0xA0, 96}, {0x2010, 24}};
// The ranges add up to 95 + 96 + 24 = 215 glyphs. Being constexpr, the sum follows any change to
// the table.
constexpr int glyph_count() {
    int n = 0;
    for (const Range& r : kRanges) n += r.count;
    return n;
}

// Where `code_point` sits among the glyphs, or -1.
int glyph_index(char32_t code_point) {
    int base = 0;
    for (const Range& r : kRanges) {
        // Earlier ranges shift the index by their counts: the middle dot, 0xB7, is 23 into the
        // second range and gets 95 + 23 = 118.
        if (code_point >= r.first && code_point < r.first + static_cast<char32_t>(r.count))
            return base + static_cast<int>(code_point - r.first);
        base += r.count;
    }
    return -1;
}
}  // namespace

namespace {
// A file that is no font (a damaged one) has no offset for its first face: stb_truetype would
// read wherever -1 points.
bool init_font(stbtt_fontinfo& info, const std::vector<unsigned char>& ttf) {
    // A font file opens with a 12-byte header, so anything shorter is refused before stb_truetype
    // reads from it.
    if (ttf.size() < 12) return false;
    const int offset = stbtt_GetFontOffsetForIndex(ttf.data(), 0);
    return offset >= 0 && stbtt_InitFont(&info, ttf.data(), offset) != 0;
}
}  // namespace

bool Font::draws(char32_t code_point) { return glyph_index(code_point) >= 0; }

const Font::Glyph& Font::glyph(char32_t code_point) const {
    const int i = glyph_index(code_point);
    // The question mark is in the first range, so the fallback index is valid whenever the glyphs
    // are loaded.
    return glyphs_[static_cast<size_t>(i >= 0 ? i : glyph_index(U'?'))];
}

std::vector<unsigned char> Font::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    // The file was opened at its end, so the position is its size. A failed query gives -1, which
    // becomes 0, and init_font() then rejects the empty buffer.
    std::vector<unsigned char> ttf(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(ttf.data()), static_cast<std::streamsize>(ttf.size()))) return {};
    stbtt_fontinfo info;
    if (!init_font(info, ttf)) return {};
    return ttf;
}

namespace {
constexpr int kPadding = 1;
constexpr int kMaxSide = 4096;

// The pixels the glyphs cover, each with its padding.
long glyph_area(const stbtt_fontinfo& info, float scale) {
    long area = 0;
    for (const Range& r : kRanges)
        for (int i = 0; i < r.count; ++i) {
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetCodepointBitmapBox(&info, static_cast<int>(r.first) + i, scale, scale, &x0, &y0, &x1, &y1);
            // Padding is counted once per glyph in each direction, close to what the packer will
            // use.
            area += static_cast<long>(x1 - x0 + kPadding) * (y1 - y0 + kPadding);
        }
    return area;
}
}  // namespace

bool Font::load(const std::vector<unsigned char>& ttf, float pixel_height, std::vector<unsigned char>& atlas) {
    stbtt_fontinfo info;
    if (!init_font(info, ttf)) return false;
    const float scale = stbtt_ScaleForPixelHeight(&info, pixel_height);

    constexpr int kCount = glyph_count();
    // One array receives the results of all the ranges, each starting where the previous one
    // ended, which gives the order glyph_index() expects.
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
    // A power-of-two width about the square root of what the glyphs cover, and rows enough for
    // them with some slack for the packing; the rows left empty are cut off afterwards.
    const long area = glyph_area(info, scale);
    int width = 64;
    while (static_cast<long>(width) * width < area && width < kMaxSide) width *= 2;
    // A quarter is added for packing losses. An area of 100000 gives a width of 512 and 125000 /
    // 512 + 1 = 245 rows.
    int height = static_cast<int>(std::min<long>(kMaxSide, area * 5 / 4 / width + 1));
    for (bool done = false; !done;) {
        // Each try starts from a blank atlas of the new size, so nothing drawn by a failed try
        // remains.
        atlas.assign(static_cast<size_t>(width) * height, 0);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, atlas.data(), width, height, 0, kPadding, nullptr)) return false;
        done = stbtt_PackFontRanges(&pack, ttf.data(), 0, ranges.data(), static_cast<int>(ranges.size())) != 0;
        stbtt_PackEnd(&pack);
        if (done) break;
        // At the largest height there is no room to grow, so the bake fails with the font's own
        // members still untouched.
        if (height == kMaxSide) return false;
        // Grows by about a quarter: 245 rows become 245 + 61 + 1 = 307.
        height = std::min(kMaxSide, height + height / 4 + 1);
    }
    int used = 1;
    // The lowest glyph edge plus its padding decides how many rows are kept.
    for (const stbtt_packedchar& c : packed) used = std::max<int>(used, c.y1 + kPadding);
    height = std::min(height, used);
    // Rows are stored one after another and the width stays the same, so shortening the buffer
    // drops the bottom rows without moving the others.
    atlas.resize(static_cast<size_t>(width) * height);
    atlas.shrink_to_fit();
    atlas_width_ = width;
    atlas_height_ = height;
    glyphs_.clear();
    for (const stbtt_packedchar& c : packed) glyphs_.push_back(Glyph{c.x0, c.y0, c.x1, c.y1, c.xoff, c.yoff, c.xadvance});
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    ascent_ = asc * scale;
    // Font descents are normally negative, which is why line_height() subtracts this one.
    descent_ = desc * scale;
    pixel_height_ = pixel_height;
    return true;
}

namespace {
// Copied as raw memory in front of the glyphs and pixels, so changing a field changes the stored
// format.
struct StoredBake {
    float pixel_height, ascent, descent;
    std::int32_t width, height;
    std::uint32_t glyphs;
};
}  // namespace

std::vector<char> Font::save(const std::vector<unsigned char>& atlas) const {
    static_assert(std::is_trivially_copyable_v<Glyph>);
    // An atlas that does not match the current dimensions gives empty bytes, since restore() could
    // not accept the result.
    if (!loaded() || atlas.size() != static_cast<size_t>(atlas_width_) * atlas_height_) return {};
    const StoredBake head{pixel_height_, ascent_, descent_, atlas_width_, atlas_height_,
                          static_cast<std::uint32_t>(glyphs_.size())};
    std::vector<char> out(sizeof head + glyphs_.size() * sizeof(Glyph) + atlas.size());
    char* at = out.data();
    std::memcpy(at, &head, sizeof head);
    // The pointer moves past the header here, and the next copy counts from that new place.
    std::memcpy(at += sizeof head, glyphs_.data(), glyphs_.size() * sizeof(Glyph));
    std::memcpy(at + glyphs_.size() * sizeof(Glyph), atlas.data(), atlas.size());
    return out;
}

bool Font::restore(const std::vector<char>& bytes, std::vector<unsigned char>& atlas) {
    StoredBake head{};
    if (bytes.size() < sizeof head) return false;
    std::memcpy(&head, bytes.data(), sizeof head);
    // The glyph count must match this program's ranges, or indices would point at other
    // characters. The negated comparison also refuses a NaN height, which layout() would divide
    // by.
    if (head.glyphs != static_cast<std::uint32_t>(glyph_count()) || head.width <= 0 || head.height <= 0 ||
        head.width > kMaxSide || head.height > kMaxSide || !(head.pixel_height > 0))
        return false;
    const size_t pixels = static_cast<size_t>(head.width) * static_cast<size_t>(head.height);
    // The length must match exactly, which keeps the copies below inside the buffer.
    if (bytes.size() != sizeof head + head.glyphs * sizeof(Glyph) + pixels) return false;
    std::vector<Glyph> glyphs(head.glyphs);
    std::memcpy(glyphs.data(), bytes.data() + sizeof head, glyphs.size() * sizeof(Glyph));
    // Boxes must be ordered and lie inside the atlas, so texture coordinates stay within 0 to 1.
    for (const Glyph& g : glyphs)
        if (g.x0 > g.x1 || g.y0 > g.y1 || g.x1 > head.width || g.y1 > head.height) return false;
    const char* pixels_at = bytes.data() + sizeof head + glyphs.size() * sizeof(Glyph);
    atlas.assign(pixels_at, pixels_at + pixels);
    // Members change only after the last check, so a refused restore leaves an earlier bake
    // usable.
    glyphs_ = std::move(glyphs);
    atlas_width_ = head.width;
    atlas_height_ = head.height;
    pixel_height_ = head.pixel_height;
    ascent_ = head.ascent;
    descent_ = head.descent;
    return true;
}

std::vector<GlyphQuad> Font::layout(std::string_view text, float x, float baseline_y, float size) const {
    std::vector<GlyphQuad> out;
    if (!loaded()) return out;
    // A bake at 32 drawn at size 16 halves the offsets, boxes and advances, while texture
    // coordinates stay as baked.
    const float s = size / pixel_height_;
    const float inv_w = 1.f / static_cast<float>(atlas_width_), inv_h = 1.f / static_cast<float>(atlas_height_);
    for (std::size_t at = 0; at < text.size();) {
        // The call moves `at` past the character it decodes, which is what advances the loop.
        const Glyph& g = glyph(next_code_point(text, at));
        // The pen stays on the baseline and the offsets lead to the glyph's top-left corner; with
        // y down, a negative yoff lies above the baseline.
        const float x0 = x + g.xoff * s, y0 = baseline_y + g.yoff * s;
        out.push_back(GlyphQuad{x0, y0, x0 + (g.x1 - g.x0) * s, y0 + (g.y1 - g.y0) * s, g.x0 * inv_w, g.y0 * inv_h,
                                g.x1 * inv_w, g.y1 * inv_h});
        x += g.xadvance * s;
    }
    return out;
}

float Font::measure(std::string_view text, float size) const {
    if (!loaded()) return 0;
    float w = 0;
    // Adds the same advances layout() steps by, at baked size, and scales once at the end: 200 at
    // a bake of 32 measures 100 at size 16.
    for (std::size_t at = 0; at < text.size();) w += glyph(next_code_point(text, at)).xadvance;
    return w * size / pixel_height_;
}

}  // namespace app
