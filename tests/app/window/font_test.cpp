// The UI font reads its texts as UTF-8: the game's punctuation and accented names draw as
// themselves, one glyph each, and broken bytes draw as one '?' each without eating the text
// around them.
#include "app/window/font.h"

#include <gtest/gtest.h>

#include <string>

#include "app/window/utf8.h"

namespace {

TEST(Utf8Test, DecodesAndReplacesBadSequences) {
    struct Case {
        std::string text;
        std::u32string code_points;
    };
    const Case cases[] = {
        {"Level 6 \xC2\xB7 Roadworks", U"Level 6 \u00B7 Roadworks"},
        {"\xE2\x80\x93\xE2\x80\x94\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\xA6", U"\u2013\u2014\u2019\u201C\u201D\u2026"},
        {"Caf\xC3\xA9 \xF0\x9F\x90\xB6", U"Caf\u00E9 \U0001F436"},
        {"a\xFFz", U"a\uFFFDz"},              // a byte no sequence starts with
        {"a\xC3", U"a\uFFFD"},                // cut off at the end
        {"a\xE2\x80z", U"a\uFFFD\uFFFDz"},    // cut off before a letter: the letter survives
        {"\xC0\xAF", U"\uFFFD\uFFFD"},        // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
    };
    for (const Case& c : cases) {
        std::u32string got;
        for (std::size_t at = 0; at < c.text.size();) got += app::next_code_point(c.text, at);
        EXPECT_EQ(got, c.code_points) << c.text;
    }
}

TEST(FontTest, DrawsTheGamesPunctuationAsItself) {
    app::Font font;
    std::vector<unsigned char> atlas;
    ASSERT_TRUE(font.load(app::Font::read(app::Font::default_path()), 32, atlas));
    for (char32_t cp : {U'A', U'\u00B7', U'\u00E9', U'\u00FC', U'\u2013', U'\u2014', U'\u2019', U'\u201C', U'\u2026'})
        EXPECT_TRUE(app::Font::draws(cp)) << static_cast<unsigned>(cp);
    EXPECT_FALSE(app::Font::draws(U'\U0001F436'));

    // One glyph per character, and the dot is not the '?' it used to be.
    const std::string dotted = "6 \xC2\xB7 R";
    EXPECT_EQ(font.layout(dotted, 0, 0, 32).size(), 5u);
    EXPECT_LT(font.measure("\xC2\xB7", 32), font.measure("?", 32));
    EXPECT_NE(font.layout("\xC2\xB7", 0, 0, 32)[0].u0, font.layout("?", 0, 0, 32)[0].u0);
    EXPECT_EQ(font.measure("a\xFFz", 32), font.measure("a?z", 32));
    // Widths scale with the size drawn.
    EXPECT_NEAR(font.measure(dotted, 64), 2 * font.measure(dotted, 32), 1e-3f);
}

// The atlas is cut to the glyphs it holds: every glyph lies inside it, and they cover most of it.
TEST(FontTest, TheAtlasHoldsItsGlyphsAndLittleElse) {
    const std::vector<unsigned char> ttf = app::Font::read(app::Font::default_path());
    for (float size : {14.f, 48.f, 160.f}) {
        SCOPED_TRACE(size);
        app::Font font;
        std::vector<unsigned char> atlas;
        ASSERT_TRUE(font.load(ttf, size, atlas));
        const int w = font.atlas_width(), h = font.atlas_height();
        ASSERT_EQ(atlas.size(), static_cast<size_t>(w) * h);
        double covered = 0;
        for (char32_t cp = 0x20; cp < 0x2030; ++cp) {
            if (!app::Font::draws(cp)) continue;
            std::string utf8;  // the code point as UTF-8, for layout
            if (cp < 0x80) utf8 = {static_cast<char>(cp)};
            else if (cp < 0x800) utf8 = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
            else utf8 = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                         static_cast<char>(0x80 | (cp & 0x3F))};
            const app::GlyphQuad g = font.layout(utf8, 0, 0, size).at(0);
            EXPECT_TRUE(g.u0 >= 0 && g.v0 >= 0 && g.u1 <= 1 && g.v1 <= 1) << static_cast<unsigned>(cp);
            covered += (g.u1 - g.u0) * w * (g.v1 - g.v0) * h;
        }
        EXPECT_GT(covered, 0.5 * w * h);
    }
}

}  // namespace
