// The packaged fonts: both bitmap fonts load at both texture scales, match
// each other across scales, and draw every character the game shows with
// them; the native stand-in faces load and carry their licences.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cctype>
#include <set>

#include "assets/BuiltAtlases.h"
#include "assets/MediaAssets.h"
#include "platform/display/BitmapFont.h"
#include "platform/util/Text.h"
#include "support/TestSupport.h"

namespace zt::test {
namespace {

std::filesystem::path fontFile(const std::string& name, int scale) {
    return assetsDir() / "textures" / (std::to_string(scale) + "x") / "fonts" / name / (name + ".fnt");
}

// Every character the game may draw in the bitmap fonts: the fixed texts,
// the content's titles, questions and answers, and their upper-case forms
// (rank names and answers are shown upper-cased).
std::set<char32_t> drawnCharacters() {
    std::set<char32_t> out;
    auto add = [&](const std::string& text) {
        for (char32_t c : text::decodeUtf8(text)) {
            // A line break moves the pen and needs no glyph.
            if (c == U'\n') continue;
            out.insert(c);
            // toupper() is given ASCII only, as it is not defined for larger code points. An "a"
            // adds "A" as well, while "é" is added just as it stands.
            if (c < 128) out.insert(static_cast<char32_t>(std::toupper(static_cast<int>(c))));
        }
    };
    for (const auto& t : fixedTexts()) add(t);
    const auto content = builtContentTexts();
    for (const auto* list : {&content.titles, &content.questions, &content.answers})
        for (const auto& t : *list) add(t);
    return out;
}

// The parameter is the font's name, which is also its folder and file name.
class BitmapFontAssets : public ::testing::TestWithParam<std::string> {};

TEST_P(BitmapFontAssets, LoadAtBothScalesWithTheFaceNameAndTwiceThePixelsAt2x) {
    const std::string name = GetParam();
    auto one = BitmapFont::fromFile(fontFile(name, 1), 1);
    auto two = BitmapFont::fromFile(fontFile(name, 2), 2);
    ASSERT_TRUE(one && two) << name;
    EXPECT_EQ(one->face(), name);
    EXPECT_EQ(two->face(), name);
    // The same font in points at either scale.
    EXPECT_NEAR(one->size(), two->size(), 0.01);
    EXPECT_GE(one->size(), 48);
    EXPECT_NEAR(one->lineHeight(), two->lineHeight(), 1.0);
    EXPECT_NEAR(one->baseline(), two->baseline(), 1.0);
    // The tests read pageFiles()[0] alone, so a font spread over several pages would be checked
    // only in part.
    ASSERT_EQ(one->pageFiles().size(), 1u);
    const auto page1 = loadPng(fontFile(name, 1).parent_path() / one->pageFiles()[0]);
    const auto page2 = loadPng(fontFile(name, 2).parent_path() / two->pageFiles()[0]);
    ASSERT_TRUE(page1.loaded() && page2.loaded());
    EXPECT_EQ(page2.width, 2 * page1.width);
    EXPECT_EQ(page2.height, 2 * page1.height);
    for (char32_t c : {U'A', U'g', U'?', U'\u00C9'}) {
        const BitmapChar *a = one->charFor(c), *b = two->charFor(c);
        ASSERT_TRUE(a && b);
        // Regions are in page pixels and so double with the scale: a glyph at x 10 in the 1x page
        // must be at 20 in the 2x page. Advances are in points and stay the same but for rounding.
        EXPECT_EQ(2 * a->x, b->x) << "glyph regions of the 2x page sit at twice their 1x place";
        EXPECT_NEAR(a->xAdvance, b->xAdvance, 1.0);
        EXPECT_LE(a->x + a->width, page1.width);
        EXPECT_LE(a->y + a->height, page1.height);
    }
}

TEST_P(BitmapFontAssets, CoverEveryCharacterOfTheFixedTextsAndTheContent) {
    const std::string name = GetParam();
    const auto chars = drawnCharacters();
    // Guards against an empty pass: an unreadable manifest or database gives empty lists, and the
    // loop below would then check nothing.
    ASSERT_GT(chars.size(), 60u) << "the manifest and the content should have been read";
    for (int scale : {1, 2}) {
        auto font = BitmapFont::fromFile(fontFile(name, scale), static_cast<float>(scale));
        ASSERT_TRUE(font);
        for (char32_t c : chars)
            EXPECT_NE(font->charFor(c), nullptr) << name << " @" << scale << "x lacks U+" << std::hex
                                                 << static_cast<unsigned>(c);
    }
}

TEST_P(BitmapFontAssets, HavePrintableAsciiLatin1AndADrawnFallbackGlyph) {
    auto font = BitmapFont::fromFile(fontFile(GetParam(), 1), 1);
    ASSERT_TRUE(font);
    for (char32_t c = 32; c <= 255; ++c) {
        // Skips 127 to 159, which are control codes, leaving 95 ASCII and 96 Latin-1 characters.
        if (c > 126 && c < 160) continue;
        EXPECT_NE(font->charFor(c), nullptr) << "U+" << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_EQ(font->fallbackChar(), U'\uFFFD');
    const BitmapChar* fallback = font->charFor(0xFFFD);
    ASSERT_TRUE(fallback);
    EXPECT_GT(fallback->width, 0) << "a missing character shows as a visible glyph";
    const BitmapChar* space = font->charFor(U' ');
    ASSERT_TRUE(space);
    // A space may have an empty region, but without an advance words would run together.
    EXPECT_GT(space->xAdvance, 0);
}

TEST_P(BitmapFontAssets, DrawWhiteLettersWithADarkEdge) {
    const std::string name = GetParam();
    auto font = BitmapFont::fromFile(fontFile(name, 2), 2);
    ASSERT_TRUE(font);
    // Uses the 2x page, so the glyph must come from the 2x font as well; its region is in that
    // page's pixels.
    const auto page = loadPng(fontFile(name, 2).parent_path() / font->pageFiles()[0]);
    ASSERT_TRUE(page.loaded());
    const BitmapChar* o = font->charFor(U'O');
    ASSERT_TRUE(o);
    // Along the middle row of the "O": the opaque rim goes dark, then white.
    const int y = static_cast<int>(o->y + o->height / 2);
    bool dark = false, white = false;
    for (int x = static_cast<int>(o->x); x < o->x + o->width; ++x) {
        const uint32_t p = page.at(x, y);
        // Red is the low byte and alpha the top one: 0xFF000000 reads as opaque dark, 0xFFFFFFFF
        // as opaque white.
        const int r = p & 0xFF, a = p >> 24;
        if (a > 240 && r < 60) dark = true;
        // White counts only after dark has been seen, so the scan from the left must cross the
        // outline before the fill. Soft pixels, with alpha 240 or less, are ignored.
        if (a > 240 && r > 240 && dark) white = true;
    }
    EXPECT_TRUE(dark && white) << "white fill inside a dark outline";
}

// A font name added here goes through all the TEST_P checks above.
INSTANTIATE_TEST_SUITE_P(Packaged, BitmapFontAssets, ::testing::Values("BitmapFont1", "BitmapFont2"));

TEST(NativeFontAssets, LoadUnderTheirNamesWithLicencesAndDrawTheFixedTexts) {
    // SDL_ttf must be started before a font is opened, and fonts must be closed before TTF_Quit().
    ASSERT_EQ(TTF_Init(), 0);
    const auto texts = fixedTexts();
    for (const auto& line : manifestLines("fonts.txt")) {
        if (line.rfind("native ", 0) != 0) continue;
        // Seven is the length of "native "; the rest of the line is the file name without its
        // ending.
        const std::string name = line.substr(7);
        const auto dir = assetsDir() / "fonts";
        // Leaving out the first letter matches both "License" and "license". A missing file reads
        // as empty text and fails here too.
        EXPECT_NE(fileBytes(dir / (name + "-LICENSE.txt")).find("icense"), std::string::npos) << name;
        TTF_Font* font = TTF_OpenFont((dir / (name + ".ttf")).c_str(), 20);
        ASSERT_NE(font, nullptr) << name;
        for (const auto& t : texts)
            for (char32_t c : text::decodeUtf8(t)) {
                if (c == U'\n') continue;
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << name << " lacks U+" << std::hex << unsigned(c);
            }
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

}  // namespace
}  // namespace zt::test
