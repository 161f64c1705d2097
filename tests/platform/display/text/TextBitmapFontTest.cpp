/*
 * Checks the parser for bitmap font descriptions against a small fixture file and against damaged
 * input. The XML text goes into BitmapFont::parse, which returns a font to query or null when the
 * document describes no font. A second form of the fixture, with its pixel measures doubled, is
 * parsed at scale 2 to show that layout metrics do not depend on the texture set. Broken single
 * values, by contrast, are dropped or replaced while the rest of the font stays usable.
 */
#include "platform/display/BitmapFont.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "support/TestSupport.h"

namespace zt {
namespace {

// A fixture that cannot be opened yields an empty string. The parser answers that with null, so
// the tests stop at their ASSERT on the font.
std::string fixtureXml() {
    std::ifstream in(test::sourceDir() / "platform/fixtures/text/tiny.fnt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The same font as a 2x set writes it: every pixel measure doubled.
std::string doubled(const std::string& xml) {
    // Group 1 keeps the attribute name with its opening quote, group 2 the whole number. Ids,
    // kerning pairs and file names are not listed and stay as they are.
    std::regex number(R"re(((?:size|lineHeight|base|x|y|width|height|xoffset|yoffset|xadvance|amount)=")(-?\d+)")re");
    std::string out;
    auto it = std::sregex_iterator(xml.begin(), xml.end(), number);
    std::size_t last = 0;
    for (; it != std::sregex_iterator(); ++it) {
        // Copies the text between two matches unchanged, then the attribute with its doubled
        // number: width="8" becomes width="16".
        out += xml.substr(last, it->position() - last);
        out += (*it)[1].str() + std::to_string(2 * std::stoi((*it)[2].str())) + "\"";
        last = it->position() + it->length();
    }
    return out + xml.substr(last);
}

TEST(TextBitmapFontParse, ReadsFaceMetricsCharactersAndKerning) {
    auto font = BitmapFont::parse(fixtureXml());
    ASSERT_TRUE(font);
    EXPECT_EQ(font->face(), "Tiny");
    EXPECT_FLOAT_EQ(font->size(), 10);
    EXPECT_FLOAT_EQ(font->lineHeight(), 12);
    EXPECT_FLOAT_EQ(font->baseline(), 10);
    ASSERT_EQ(font->pageFiles().size(), 1u);
    EXPECT_EQ(font->pageFiles()[0], "tiny.png");
    auto* a = font->charFor('A');
    ASSERT_TRUE(a);
    EXPECT_FLOAT_EQ(a->width, 8);
    EXPECT_FLOAT_EQ(a->xOffset, 1);
    EXPECT_FLOAT_EQ(a->xAdvance, 10);
    auto* e = font->charFor(U'É');
    ASSERT_TRUE(e);
    EXPECT_FLOAT_EQ(e->yOffset, -1);
    // Kerning belongs to an ordered pair: A before V moves closer by 2, V before A does not.
    EXPECT_FLOAT_EQ(font->kerningAmount('A', 'V'), -2);
    EXPECT_FLOAT_EQ(font->kerningAmount('V', 'A'), 0);
    // The plain lookup reports a missing character as null and does not put the fallback in its
    // place; the fallback is asked for separately.
    EXPECT_EQ(font->charFor('Z'), nullptr);
    EXPECT_EQ(font->fallbackChar(), U'?');
}

// At scale 2 an advance of 20 is read as 20/2 = 10 points and a kerning of -4 as -2. Glyph widths
// stay in pixels, because they also cut the glyph out of the page.
TEST(TextBitmapFontParse, TwoTimesSetHasTheSameMetricsInPoints) {
    auto one = BitmapFont::parse(fixtureXml(), 1);
    auto two = BitmapFont::parse(doubled(fixtureXml()), 2);
    ASSERT_TRUE(one && two);
    EXPECT_FLOAT_EQ(two->size(), one->size());
    EXPECT_FLOAT_EQ(two->lineHeight(), one->lineHeight());
    EXPECT_FLOAT_EQ(two->charFor('A')->xAdvance, one->charFor('A')->xAdvance);
    EXPECT_FLOAT_EQ(two->charFor('A')->width, 2 * one->charFor('A')->width);  // page pixels
    EXPECT_FLOAT_EQ(two->kerningAmount('A', 'V'), -2);
    // Size 30 is three times the font's own size, so a scale that was applied twice or left out
    // would show up in the bounds.
    TextFormat f;
    f.size = 30;
    auto a = TextLayout::arrange("AV i", 500, 100, f, *one);
    auto b = TextLayout::arrange("AV i", 500, 100, f, *two);
    EXPECT_FLOAT_EQ(a.bounds.width, b.bounds.width);
    EXPECT_FLOAT_EQ(a.bounds.height, b.bounds.height);
}

TEST(TextBitmapFontParse, RejectsDocumentsThatAreNoFont) {
    // The last sample does hold a character, but under a root that is not a font.
    for (const char* bad : {"", "not xml at all", "<font/>", "<font><chars/></font>", "<atlas><char id='65'/></atlas>"})
        EXPECT_EQ(BitmapFont::parse(bad), nullptr) << bad;
}

// The page with id 9999 and the character with id -4 are dropped, while the character with the
// broken width and advance stays and gets zeros. One bad attribute therefore does not cost the
// whole font.
TEST(TextBitmapFontParse, ToleratesBrokenValues) {
    auto font = BitmapFont::parse(R"(<font><info face="X" size="-20"/><common lineHeight="abc"/>
        <pages><page id="9999" file="a.png"/><page id="0" file="p.png"/></pages>
        <chars><char id="-4" xadvance="3"/><char id="65" width="-5" xadvance="nan"/><char id="66" xadvance="7"/></chars>
        <kernings><kerning first="65" second="-1" amount="3"/></kernings></font>)");
    ASSERT_TRUE(font);
    EXPECT_FLOAT_EQ(font->size(), 20);        // BMFont writes negative sizes for "match char height"
    EXPECT_FLOAT_EQ(font->lineHeight(), 20);  // unreadable: falls back to the size
    EXPECT_EQ(font->pageFiles().size(), 1u);
    // The cast gives the huge code point that a negative id would turn into, so this catches an id
    // stored without a range check.
    EXPECT_EQ(font->charFor(char32_t(-4)), nullptr);
    EXPECT_FLOAT_EQ(font->charFor('A')->width, 0);
    EXPECT_FLOAT_EQ(font->charFor('A')->xAdvance, 0);
    EXPECT_EQ(font->fallbackChar(), 0u);  // no '?': missing glyphs take no room
    EXPECT_FLOAT_EQ(font->advance(font->resolve('Q'), 20), 0);
}

TEST(TextBitmapFontFile, MissingFileGivesNothing) {
    EXPECT_EQ(BitmapFont::fromFile(test::sourceDir() / "platform/fixtures/text/absent.fnt"), nullptr);
}

}  // namespace
}  // namespace zt
