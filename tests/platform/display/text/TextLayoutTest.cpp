#include "platform/display/TextLayout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/display/BitmapFont.h"
#include "support/TestSupport.h"

namespace zt {
namespace {

// The fixture font: size 10, line height 12; A, B, V, É advance 10, i 4,
// '?' 8, space 5; kerning A->V is -2. It has no 'Z'.
std::shared_ptr<BitmapFont> tinyFont() {
    std::ifstream in(test::sourceDir() / "platform/fixtures/text/tiny.fnt");
    std::stringstream ss;
    ss << in.rdbuf();
    auto font = BitmapFont::parse(ss.str());
    // ASSERT needs a function that returns void, so this helper can only record the failure and
    // carry on.
    EXPECT_TRUE(font);
    return font;
}

// Size 10 matches the font's own size and gives a scale of 1. Wrapping and kerning keep their
// defaults, which are on, so tests that want them off say so.
TextFormat format(HAlign h = HAlign::LEFT, VAlign v = VAlign::TOP, float size = 10) {
    TextFormat f;
    f.size = size;
    f.hAlign = h;
    f.vAlign = v;
    return f;
}

std::vector<std::u32string> lineTexts(const TextLayout::Result& r) {
    std::vector<std::u32string> out;
    for (auto& l : r.lines) out.push_back(l.text);
    return out;
}

// "AB AB" takes 20+5+20 = 45 of the 50; the third pair would need 70 and moves down one line
// height to y 12. The space at the break belongs to neither line.
TEST(TextLayoutWrap, BreaksAtSpacesToTheBoxWidth) {
    auto font = tinyFont();
    auto r = TextLayout::arrange("AB AB AB", 50, 100, format(), *font);
    EXPECT_EQ(lineTexts(r), (std::vector<std::u32string>{U"AB AB", U"AB"}));
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_FLOAT_EQ(r.lines[0].width, 45);
    EXPECT_FLOAT_EQ(r.lines[1].y, 12);
    EXPECT_TRUE(r.fits);
}

// A carriage return with a line feed counts as one break, and each of them alone counts as well.
// The break at the end opens a fourth, empty line. The first line would be 30 wide if its two
// trailing spaces counted.
TEST(TextLayoutWrap, HonoursLineBreaksAndDropsTrailingSpaces) {
    auto font = tinyFont();
    auto f = format();
    f.wordWrap = false;
    auto r = TextLayout::arrange("AB  \r\nA\rB\n", 500, 100, f, *font);
    EXPECT_EQ(lineTexts(r), (std::vector<std::u32string>{U"AB", U"A", U"B", U""}));
    EXPECT_FLOAT_EQ(r.lines[0].width, 20);
}

// Two glyphs take 20 of the 25 and a third would need 30. A line takes at least one glyph even if
// that is too wide, which lets the layout move on and end; fits then reports the overflow.
TEST(TextLayoutWrap, BreaksAWordWiderThanTheBoxBetweenCharacters) {
    auto font = tinyFont();
    auto r = TextLayout::arrange("ABABA", 25, 100, format(), *font);
    EXPECT_EQ(lineTexts(r), (std::vector<std::u32string>{U"AB", U"AB", U"A"}));
    // Even a box narrower than one glyph ends, one glyph per line.
    auto narrow = TextLayout::arrange("ABA", 1, 100, format(), *font);
    EXPECT_EQ(narrow.lines.size(), 3u);
    EXPECT_FALSE(narrow.fits);
}

// Three lines need 36 and the box has 30, so two remain. A box only 3 high keeps its first line
// all the same, so a text does not vanish completely.
TEST(TextLayoutWrap, DropsLinesBelowTheBoxButKeepsTheFirst) {
    auto font = tinyFont();
    auto r = TextLayout::arrange("AB AB AB", 25, 30, format(), *font);
    EXPECT_EQ(lineTexts(r), (std::vector<std::u32string>{U"AB", U"AB"}));
    EXPECT_FALSE(r.fits);
    auto tiny = TextLayout::arrange("AB AB", 25, 3, format(), *font);
    EXPECT_EQ(lineTexts(tiny), (std::vector<std::u32string>{U"AB"}));
}

// The line is 20 by 12 in a box of 100 by 40. Centred it starts at (100-20)/2 = 40 and (40-12)/2 =
// 14; at the far edges it starts at 80 and 28.
TEST(TextLayoutAlign, PlacesALineInTheBox) {
    auto font = tinyFont();
    struct Case {
        HAlign h;
        VAlign v;
        float x, y;
    } cases[] = {
        {HAlign::LEFT, VAlign::TOP, 0, 0},       {HAlign::CENTER, VAlign::CENTER, 40, 14},
        {HAlign::RIGHT, VAlign::BOTTOM, 80, 28}, {HAlign::CENTER, VAlign::TOP, 40, 0},
        {HAlign::RIGHT, VAlign::CENTER, 80, 14}, {HAlign::LEFT, VAlign::BOTTOM, 0, 28},
    };
    for (const auto& c : cases) {
        auto r = TextLayout::arrange("AB", 100, 40, format(c.h, c.v), *font);
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_FLOAT_EQ(r.bounds.x, c.x) << int(c.h) << "/" << int(c.v);
        EXPECT_FLOAT_EQ(r.bounds.y, c.y) << int(c.h) << "/" << int(c.v);
        EXPECT_FLOAT_EQ(r.bounds.width, 20);
        EXPECT_FLOAT_EQ(r.bounds.height, 12);
        // Glyph positions already include the alignment, so whoever draws them must not add the
        // line's offset again.
        EXPECT_FLOAT_EQ(r.glyphs[0].x, c.x);
    }
}

TEST(TextLayoutAlign, BoundsCoverEveryCentredLine) {
    auto font = tinyFont();
    auto r = TextLayout::arrange("AB AB AB", 50, 100, format(HAlign::CENTER, VAlign::CENTER), *font);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_FLOAT_EQ(r.lines[0].x, 2.5f);
    EXPECT_FLOAT_EQ(r.lines[1].x, 15);
    EXPECT_FLOAT_EQ(r.bounds.x, 2.5f);
    EXPECT_FLOAT_EQ(r.bounds.y, 38);
    EXPECT_FLOAT_EQ(r.bounds.width, 45);
    EXPECT_FLOAT_EQ(r.bounds.height, 24);
}

// No line height is reserved for an empty text: y is the middle, 20, where a line of 12 would
// start at 14.
TEST(TextLayoutAlign, EmptyTextHasEmptyBoundsAtTheAlignmentPoint) {
    auto font = tinyFont();
    auto r = TextLayout::arrange("", 100, 40, format(HAlign::CENTER, VAlign::CENTER), *font);
    EXPECT_FLOAT_EQ(r.bounds.width, 0);
    EXPECT_FLOAT_EQ(r.bounds.height, 0);
    EXPECT_FLOAT_EQ(r.bounds.x, 50);
    EXPECT_FLOAT_EQ(r.bounds.y, 20);
    EXPECT_TRUE(r.glyphs.empty());
}

// "ABABAB" needs 36 at size 6 and exactly 30 at size 5. "AB AB" needs 45*0.7 = 31.5 at size 7,
// which wraps, and 27 at size 6, which stays on one line of 7.2.
TEST(TextLayoutShrink, StepsDownUntilTheTextFits) {
    auto font = tinyFont();
    struct Case {
        const char* text;
        float width, height;
        bool wrap;
        float expectedSize;
    } cases[] = {
        {"ABABAB", 30, 100, false, 5},  // 6 glyphs of 10 -> 6 * size / 10 <= 30
        {"AB AB", 30, 12, true, 6},     // at 7 it wraps to two lines, too high
        {"AB", 100, 100, true, 10},     // fits at once: unchanged
    };
    for (const auto& c : cases) {
        auto f = format();
        f.wordWrap = c.wrap;
        f.shrinkToFit = true;
        auto r = TextLayout::arrange(c.text, c.width, c.height, f, *font);
        EXPECT_FLOAT_EQ(r.size, c.expectedSize) << c.text;
        EXPECT_TRUE(r.fits) << c.text;
        // The slack of 0.01 allows for rounding when scaled advances are added up.
        EXPECT_LE(r.bounds.width, c.width + 0.01f);
        EXPECT_LE(r.bounds.height, c.height + 0.01f);
    }
}

TEST(TextLayoutShrink, StopsAtTheSmallestSize) {
    auto font = tinyFont();
    auto f = format();
    f.shrinkToFit = true;
    // Even at size 4 a single glyph is 4 wide in a box of 1, so shrinking has to stop here and
    // report that the text does not fit.
    f.minSize = 4;
    auto r = TextLayout::arrange("ABABABABAB ABABAB", 1, 1, f, *font);
    EXPECT_FLOAT_EQ(r.size, 4);
    EXPECT_FALSE(r.fits);
    f.size = -3;  // a broken size falls back instead of looping or dividing by zero
    EXPECT_GT(TextLayout::arrange("AB", 100, 100, f, *font).size, 0);
}

// V moves in by 2 and lands at 10-2 = 8, and the last A at 8+10 = 18. At size 20 the kerning
// doubles along with the advances, giving 16.
TEST(TextLayoutGlyphs, AppliesKerningAndScalesWithSize) {
    auto font = tinyFont();
    auto r = TextLayout::arrange("AVA", 500, 100, format(), *font);
    ASSERT_EQ(r.glyphs.size(), 3u);
    EXPECT_FLOAT_EQ(r.glyphs[1].x, 8);   // 10 - 2
    EXPECT_FLOAT_EQ(r.glyphs[2].x, 18);  // no kerning V->A
    auto big = TextLayout::arrange("AVA", 500, 100, format(HAlign::LEFT, VAlign::TOP, 20), *font);
    EXPECT_FLOAT_EQ(big.glyphs[1].x, 16);
    EXPECT_FLOAT_EQ(big.lineHeight, 24);
    auto off = format();
    off.kerning = false;
    // Without kerning the line is the plain sum of advances, 20 instead of 18.
    EXPECT_FLOAT_EQ(TextLayout::arrange("AV", 500, 100, off, *font).lines[0].width, 20);
}

// The four escaped bytes are one character in UTF-8, so they give one fallback glyph and not four.
// Z is missing from the font and gives another.
TEST(TextLayoutGlyphs, MissingCharactersUseTheFallbackGlyph) {
    auto font = tinyFont();
    auto r = TextLayout::arrange("AZ\xF0\x9F\x98\x80" "É", 500, 100, format(), *font);
    ASSERT_EQ(r.glyphs.size(), 4u);
    EXPECT_EQ(r.glyphs[1].c, U'?');
    EXPECT_EQ(r.glyphs[2].c, U'?');
    EXPECT_EQ(r.glyphs[3].c, U'É');
    EXPECT_FLOAT_EQ(r.lines[0].width, 10 + 8 + 8 + 10);
}

// With no limit on the box the lines end at line breaks alone, and the bounds are still finite:
// the wider line gives 45 and two lines give 24.
TEST(TextLayoutGlyphs, UnboundedBoxMeasuresTheNaturalSize) {
    auto font = tinyFont();
    auto r = TextLayout::arrange("AB AB\nA", TextLayout::kUnbounded, TextLayout::kUnbounded, format(), *font);
    EXPECT_EQ(r.lines.size(), 2u);
    EXPECT_FLOAT_EQ(r.bounds.x, 0);
    EXPECT_FLOAT_EQ(r.bounds.width, 45);
    EXPECT_FLOAT_EQ(r.bounds.height, 24);
}

// Upper and lower case are treated alike, and an unknown word gives the fallback passed by the
// caller.
TEST(TextLayoutAlignNames, ReadsAlignmentWords) {
    EXPECT_EQ(hAlignFromName("left"), HAlign::LEFT);
    EXPECT_EQ(hAlignFromName("Right"), HAlign::RIGHT);
    EXPECT_EQ(hAlignFromName("center"), HAlign::CENTER);
    EXPECT_EQ(hAlignFromName("sideways", HAlign::LEFT), HAlign::LEFT);
    EXPECT_EQ(vAlignFromName("bottom"), VAlign::BOTTOM);
    EXPECT_EQ(vAlignFromName("top"), VAlign::TOP);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// A damaged font file can declare a line height close to zero: the box then
// has room for more lines than any count can hold.
class HairlineMetrics : public TextMetrics {
public:
    char32_t resolve(char32_t c) const override { return c; }
    // The advance ignores the size, so shrinking cannot make this text any narrower.
    float advance(char32_t, float) const override { return 5; }
    float kerning(char32_t, char32_t, float) const override { return 0; }
    // Dividing a box height of 40 by this gives 4e31 lines, far more than a 64-bit integer holds,
    // so a line count must be limited before it is converted to an integer.
    float lineHeight(float) const override { return 1e-30f; }
};

// Each AB is 10 wide and two with a space would be 25 in a box of 12, so there are three lines. A
// line count that overflowed would drop some of them.
TEST(TextLayoutDamagedFont, ANearZeroLineHeightKeepsEveryLine) {
    HairlineMetrics metrics;
    auto f = format();
    f.shrinkToFit = true;
    auto r = TextLayout::arrange("AB AB AB", 12, 40, f, metrics);
    EXPECT_EQ(r.lines.size(), 3u);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// Counts how often the layout asks for a glyph's advance: its work.
class CountingMetrics : public TextMetrics {
public:
    char32_t resolve(char32_t c) const override { return c; }
    float advance(char32_t c, float size) const override {
        ++advances;
        return (c == ' ' ? 0.5f : 1.0f) * size;
    }
    float kerning(char32_t, char32_t, float) const override { return 0; }
    float lineHeight(float size) const override { return size; }
    mutable std::size_t advances = 0;
};

// The layout's work grows with the text's length, not with its square: a
// word of 100,000 letters with no space, or as many short words, each laid
// out in a box that grows with it (every line kept), asks for each glyph's
// advance a few times at most; in a box of a few lines, shrunk to fit, the
// lines past the box are never laid out at all.
TEST(TextLayoutWork, GrowsWithTheLengthOfTheTextNotItsSquare) {
    constexpr std::size_t n = 100'000;
    const std::string longWord(n, 'A');
    std::string words;
    while (words.size() < n) words += "AB CDE ";
    struct Case {
        const char* name;
        const std::string& text;
        float height;
        bool shrink;
        std::size_t mostAdvances;
    } cases[] = {
        {"one long word, growing box", longWord, TextLayout::kUnbounded, false, 5 * n},
        {"short words, growing box", words, TextLayout::kUnbounded, false, 5 * n},
        {"one long word, shrunk to fit three lines", longWord, 30, true, 2000},
        {"short words, shrunk to fit three lines", words, 30, true, 2000},
    };
    for (const auto& c : cases) {
        CountingMetrics m;
        auto f = format();
        f.shrinkToFit = c.shrink;
        f.minSize = 4;
        auto r = TextLayout::arrange(c.text, 100, c.height, f, m);
        EXPECT_LE(m.advances, c.mostAdvances) << c.name;
        EXPECT_FALSE(r.lines.empty()) << c.name;
        if (c.shrink) {
            EXPECT_FLOAT_EQ(r.size, 4) << c.name;
            EXPECT_EQ(r.lines.size(), 7u) << c.name << ": as many lines as the box holds at the smallest size";
        } else {
            EXPECT_TRUE(r.fits == (&c.text != &longWord)) << c.name;
        }
    }
    // The long word still breaks into full lines: 10 letters of 10 in 100.
    CountingMetrics m;
    auto r = TextLayout::arrange(longWord, 100, TextLayout::kUnbounded, format(), m);
    ASSERT_EQ(r.lines.size(), n / 10);
    EXPECT_EQ(r.lines.back().text.size(), 10u);
}

}  // namespace
}  // namespace zt
