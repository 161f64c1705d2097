/*
 * Exercises text fields from construction down to drawn pixels, with a bitmap font and with
 * TrueType fonts. A field looks its font up by name in the global FontRegistry, lays its text out
 * in its box, and is then drawn into a canvas whose pixels the tests read back. The fixtures fill
 * the registry before each test and clear it afterwards, so no font leaks from one test into the
 * next. The bitmap fixture has known metrics and allows exact numbers; the TrueType file depends
 * on the machine, so those tests use ranges or compare two runs. Two tests also save pictures to
 * look at.
 */
#include "platform/display/TextField.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/assets/AssetManager.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Renderer.h"
#include "platform/display/TrueTypeFont.h"
#include "platform/util/Log.h"
#include "platform/util/Text.h"
#include "platform/effects/SoftwareCanvas.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace zt {
namespace {

// Takes the first candidate that exists. An empty path means there is none, which the TrueType
// fixture reports as a failure.
fs::path trueTypeFile() {
    for (auto p : {test::assetsDir() / "fonts/Verdana.ttf", fs::path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")})
        if (fs::exists(p)) return p;
    return {};
}

using Canvas = test::SoftwareCanvas;

// Pixels that are not black within a rectangle.
int litPixels(const Canvas& c, Rect r) {
    int n = 0;
    // The edges are cut to whole pixels, with right and bottom excluded: {20, 0, 44, 32} covers
    // columns 20 to 63. Parts of the rectangle outside the canvas count as unlit and are not read.
    for (int y = int(r.y); y < int(r.bottom()); ++y)
        for (int x = int(r.x); x < int(r.right()); ++x)
            if (x >= 0 && y >= 0 && x < c.surface->w && y < c.surface->h && c.rgb(x, y) != 0) ++n;
    return n;
}

// Reads the canvas back and writes it where people look at test pictures.
void saveForTheEye(Canvas& c, const std::string& file) {
    // Quads still waiting in the renderer's batch have to reach the target before it is read back.
    c.renderer->flush();
    c.pixels = c.renderer->readTargetPixels();
    auto out = test::binaryDir() / "looks";
    fs::create_directories(out);
    // The surface borrows the pixel buffer and does not copy it, so the buffer must not be resized
    // or replaced until the surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(c.pixels.data(), c.surface->w, c.surface->h, 32,
                                                        c.surface->w * 4, SDL_PIXELFORMAT_RGBA32);
    // Not a fatal check, so the surface below is freed even when saving fails.
    EXPECT_EQ(IMG_SavePNG(s, (out / file).string().c_str()), 0);
    SDL_FreeSurface(s);
}

class TextFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        tiny = BitmapFont::fromFile(test::sourceDir() / "platform/fixtures/text/tiny.fnt");
        // Drawing needs the page picture as well as the metrics, so a missing picture stops the
        // test here instead of showing up later as blank pixels.
        ASSERT_TRUE(tiny && tiny->pageTexture(0));
        FontRegistry::registerBitmapFont("Tiny", tiny);
    }
    // GoogleTest runs this even when SetUp failed, so the global registry is left empty in either
    // case.
    void TearDown() override { FontRegistry::clear(); }
    std::shared_ptr<TextField> field(float w, float h, const std::string& text, HAlign ha = HAlign::LEFT,
                                     VAlign va = VAlign::TOP) {
        // Size 10 is the fixture font's own size, so layout results are its metrics unscaled.
        // White text with left and top alignment keeps expected colours and positions simple.
        auto f = std::make_shared<TextField>(w, h, text, "Tiny", 10, 0xFFFFFF);
        f->setHAlign(ha);
        f->setVAlign(va);
        return f;
    }
    std::shared_ptr<BitmapFont> tiny;
};

// The label is read again after setText, so a copy taken once at construction would fail.
TEST_F(TextFieldTest, LabelIsTheText) {
    auto f = field(100, 20, "Play");
    EXPECT_EQ(f->label(), "Play");
    f->setText("Play Again");
    EXPECT_EQ(f->label(), "Play Again");
    EXPECT_EQ(f->text(), "Play Again");
}

// Box sizes are cut down, not rounded: 50.7 gives 50 and 20.9 gives 20. A negative or NaN size
// becomes 0. The default font is not registered here, and the field can still be built and
// questioned.
TEST_F(TextFieldTest, DefaultsAndWholeNumberBox) {
    TextField f(50.7f, 20.9f, "x");
    EXPECT_FLOAT_EQ(f.boxWidth(), 50);
    EXPECT_FLOAT_EQ(f.boxHeight(), 20);
    EXPECT_EQ(f.fontName(), "Verdana");
    EXPECT_FLOAT_EQ(f.fontSize(), 12);
    EXPECT_EQ(f.color(), 0x000000u);
    EXPECT_TRUE(f.multiline());
    EXPECT_FALSE(f.bold());
    TextField broken(-5, std::nanf(""), "x");
    EXPECT_FLOAT_EQ(broken.boxWidth(), 0);
    EXPECT_FLOAT_EQ(broken.boxHeight(), 0);
}

// Each AB is 20 wide and a space 5. Two pairs take 45 and fit in 50, a third would make 70, so
// there are two lines of 12. On one line the text is wider than the box: aligned right it starts
// at 50-70 = -20, and aligned to the bottom at 100-12 = 88.
TEST_F(TextFieldTest, BoundsFollowLayoutAndChanges) {
    auto f = field(50, 100, "AB AB AB");
    EXPECT_TRUE(f->usesBitmapFont());
    EXPECT_EQ(f->textBounds(), (Rect{0, 0, 45, 24}));
    f->setMultiline(false);
    EXPECT_EQ(f->textBounds(), (Rect{0, 0, 70, 12}));
    f->setHAlign(HAlign::RIGHT);
    f->setVAlign(VAlign::BOTTOM);
    EXPECT_EQ(f->textBounds(), (Rect{-20, 88, 70, 12}));
    f->setFontSize(20);
    // A change of size after the bounds were read must lay the text out again: one line is now
    // 2*12 = 24 high.
    EXPECT_FLOAT_EQ(f->textBounds().height, 24);
    f->setX(10);
    // The object's own bounds are its box, even though the text inside is wider by now.
    EXPECT_EQ(f->getBounds(nullptr), (Rect{10, 0, 50, 100}));
}

// Six glyphs of 10 need 60, and the box has 30, so the size drops to 5.
TEST_F(TextFieldTest, ShrinksToFitTheBox) {
    auto f = field(30, 12, "ABABAB");
    f->setMultiline(false);
    f->setAutoScale(true);
    EXPECT_FLOAT_EQ(f->laidOutFontSize(), 5);
    EXPECT_LE(f->textBounds().width, 30);
    f->setText("AB");
    // Shrinking starts again from the requested size for a new text, so the earlier 5 does not
    // stick.
    EXPECT_FLOAT_EQ(f->laidOutFontSize(), 10);
}

// The hugged directions ignore the given size. On one line the text is 70 by 12; wrapped at 25
// each AB gets its own line, which makes 3*12 = 36 high.
TEST_F(TextFieldTest, AutoSizeHugsTheText) {
    struct Case {
        TextAutoSize mode;
        float w, h;
        float expectW, expectH;
    } cases[] = {
        {TextAutoSize::HORIZONTAL, 10, 50, 70, 50},   // one line, box as wide as the text
        {TextAutoSize::VERTICAL, 25, 5, 25, 36},      // wraps to the width, grows down
        {TextAutoSize::BOTH_DIRECTIONS, 1, 1, 70, 12},
        {TextAutoSize::NONE, 25, 5, 25, 5},
    };
    for (const auto& c : cases) {
        auto f = field(c.w, c.h, "AB AB AB", HAlign::CENTER, VAlign::CENTER);
        f->setAutoSize(c.mode);
        EXPECT_FLOAT_EQ(f->boxWidth(), c.expectW) << int(c.mode);
        EXPECT_FLOAT_EQ(f->boxHeight(), c.expectH) << int(c.mode);
        EXPECT_FLOAT_EQ(f->width(), c.expectW) << int(c.mode);
    }
}

// A is drawn from x 1 to 9 and advances 10. The fallback glyph follows at 11..17, so column 9 is a
// gap, and nothing may be lit from column 20 on.
TEST_F(TextFieldTest, DrawsBitmapGlyphsTintedByTheColour) {
    Canvas canvas(64, 32);
    auto f = field(40, 20, "AZ");  // Z is missing: drawn as '?'
    f->setColor(0xFF0000);
    canvas.draw(*f);
    EXPECT_EQ(canvas.rgb(4, 5), 0xFF0000u) << "inside the A quad (1..9, 1..11)";
    EXPECT_EQ(canvas.rgb(0, 0), 0x000000u);
    EXPECT_EQ(canvas.rgb(9, 5), 0x000000u) << "between A and the fallback glyph";
    EXPECT_EQ(canvas.rgb(13, 5), 0xFF0000u) << "the fallback glyph at 11..17";
    EXPECT_EQ(litPixels(canvas, {20, 0, 44, 32}), 0);
    // Twice the size: twice the glyph.
    Canvas big(64, 32);
    f->setFontSize(20);
    big.draw(*f);
    // At size 20 the A covers 2..18 by 2..22. Row 20 lies just below the 20 high box, so this also
    // shows that a first line too high for its box is still drawn, and not cut off at the edge.
    EXPECT_EQ(big.rgb(17, 20), 0xFF0000u);
}

// The registry holds just the bitmap font here, so there is no TrueType font to fall back on. The
// field then has no text width and leaves the canvas black.
TEST_F(TextFieldTest, UnknownFontWithoutAnyTrueTypeDrawsNothing) {
    std::vector<std::string> lines;
    log::setHook([&](const std::string& l) { lines.push_back(l); });
    TextField f(100, 20, "Hello", "NoSuchFont", 12, 0xFFFFFF);
    Canvas canvas(100, 20);
    canvas.draw(f);
    // The hook writes into a local vector, so it is removed before that vector goes out of scope.
    log::setHook(nullptr);
    EXPECT_EQ(litPixels(canvas, {0, 0, 100, 20}), 0);
    EXPECT_FLOAT_EQ(f.textBounds().width, 0);
    // The name must turn up in the log exactly once, although building and drawing the field may
    // both look for the font.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](auto& l) { return l.find("NoSuchFont") != std::string::npos; }),
              1);
}

class TrueTypeFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto file = trueTypeFile();
        ASSERT_FALSE(file.empty()) << "no TrueType font to test with";
        // Registers whatever font file was found under the name the tests ask for. Its real
        // metrics vary, so the tests must not expect exact widths.
        ASSERT_TRUE(FontRegistry::registerTrueType("MyriadPro-Bold", file));
    }
    void TearDown() override { FontRegistry::clear(); }
};

// The canvas is 40 wider than the 200 wide box, so glyphs that spill over the right edge would be
// seen. The middle of the bounds lies near 100 because a field centres its text unless told
// otherwise.
TEST_F(TrueTypeFieldTest, RendersTextInsideItsBounds) {
    TextField f(200, 40, "Hello", "MyriadPro-Bold", 20, 0xFFFFFF);
    EXPECT_FALSE(f.usesBitmapFont());
    Rect b = f.textBounds();
    EXPECT_GT(b.width, 20);
    EXPECT_LT(b.width, 200);
    EXPECT_NEAR(b.x + b.width / 2, 100, 1);
    Canvas canvas(240, 60);
    canvas.draw(f);
    EXPECT_GT(litPixels(canvas, b), 50);
    // Leaves 2 pixels next to the text for soft glyph edges that reach slightly past the measured
    // bounds.
    EXPECT_EQ(litPixels(canvas, {0, 0, b.x - 2, 40}), 0);
    EXPECT_EQ(litPixels(canvas, {200, 0, 40, 60}), 0);
}

// This name is not registered, but a TrueType font is, so the text still gets a width, unlike an
// unknown name with bitmap fonts alone.
TEST_F(TrueTypeFieldTest, UnknownFamilyFallsBackToTheDefaultFont) {
    TextField f(200, 40, "Hello", "Verdana", 20, 0xFFFFFF);
    EXPECT_GT(f.textBounds().width, 20);
}

TEST_F(TrueTypeFieldTest, ShrinksAndKeepsTheFallbackForMissingGlyphs) {
    TextField f(60, 20, "Hello world", "MyriadPro-Bold", 40, 0xFFFFFF, true, false);
    f.setAutoScale(true);
    EXPECT_LT(f.laidOutFontSize(), 40);
    EXPECT_LE(f.textBounds().width, 60);
    auto font = FontRegistry::trueType("MyriadPro-Bold");
    TrueTypeFont::Metrics m(*font, false);
    // U+E000 is a private use code point, for which an ordinary text font has no glyph.
    EXPECT_EQ(m.resolve(0xE000), U'?');
    EXPECT_EQ(m.resolve('A'), U'A');
}

TEST_F(TrueTypeFieldTest, MeasuresAlikeWhateverSizesWereMeasuredBefore) {
    // A text that shrinks to fit is measured at many sizes on one font; each
    // size must measure as on a font that never saw another size.
    const std::u32string text = U"Wave AVA to 1,234!";
    // One font object serves the whole test and gathers state from the sizes it measures, while
    // each comparison partner is loaded anew from the same file.
    auto shared = TrueTypeFont::fromFile("MyriadPro-Bold", trueTypeFile());
    ASSERT_TRUE(shared);
    for (bool bold : {false, true}) {
        TrueTypeFont::Metrics seasoned(*shared, bold);
        // The sizes go down, up and down again, and 25 comes back after 80 and 7, so a value kept
        // from another size would show.
        for (float size : {40.f, 39.f, 12.f, 25.f, 80.f, 7.f, 25.f}) {
            auto fresh = TrueTypeFont::fromFile("MyriadPro-Bold", trueTypeFile());
            TrueTypeFont::Metrics first(*fresh, bold);
            // The comparison is exact on purpose: the same font at the same size must give the
            // same number, not just a close one.
            EXPECT_EQ(TextLayout::measure(text, size, seasoned), TextLayout::measure(text, size, first))
                << size << (bold ? " bold" : "");
            EXPECT_EQ(seasoned.lineHeight(size), first.lineHeight(size)) << size;
            EXPECT_EQ(seasoned.kerning('A', 'V', size), first.kerning('A', 'V', size)) << size;
        }
        // Drawing at a size measured before draws at that size.
        SDL_Surface* drawn = shared->renderLine("Wave", 25, bold, 0xFFFFFF);
        // Compared with a font that has drawn and measured nothing else, so a size left over from
        // the loop would change the picture's width or height.
        auto fresh = TrueTypeFont::fromFile("MyriadPro-Bold", trueTypeFile());
        SDL_Surface* first = fresh->renderLine("Wave", 25, bold, 0xFFFFFF);
        ASSERT_TRUE(drawn && first);
        EXPECT_EQ(drawn->w, first->w);
        EXPECT_EQ(drawn->h, first->h);
        // The surfaces returned by renderLine belong to the caller and have to be freed here.
        SDL_FreeSurface(drawn);
        SDL_FreeSurface(first);
    }
}

// Puts accents, alignment, shrinking, a line break and both kinds of font on one picture. The
// check at the end just makes sure that something was drawn in the first box.
TEST_F(TrueTypeFieldTest, SampleSheetForTheEye) {
    auto tiny = BitmapFont::fromFile(test::sourceDir() / "platform/fixtures/text/tiny.fnt");
    // Added next to the fixture's TrueType font; TearDown clears both.
    FontRegistry::registerBitmapFont("Tiny", tiny);
    Canvas canvas(480, 200);
    struct Sample {
        float x, y, w, h;
        std::string text, font;
        float size;
        std::uint32_t color;
        HAlign ha;
        VAlign va;
        bool shrink;
    } samples[] = {
        {10, 10, 220, 50, "Collect your free gift: crème brûlée ÉCLAIR", "MyriadPro-Bold", 20, 0xFFFFFF,
         HAlign::LEFT, VAlign::TOP, false},
        {250, 10, 220, 50, "Centred and shrunk to fit the box", "MyriadPro-Bold", 40, 0xFFCC00, HAlign::CENTER,
         VAlign::CENTER, true},
        {10, 80, 220, 50, "Right aligned\nbottom", "MyriadPro-Bold", 18, 0x66CCFF, HAlign::RIGHT, VAlign::BOTTOM,
         false},
        {250, 80, 220, 50, "AB AVA iZ", "Tiny", 20, 0xFF6666, HAlign::CENTER, VAlign::CENTER, false},
    };
    for (const auto& s : samples) {
        TextField f(s.w, s.h, s.text, s.font, s.size, s.color, false, true);
        f.setHAlign(s.ha);
        f.setVAlign(s.va);
        f.setAutoScale(s.shrink);
        f.setPosition(s.x, s.y);
        canvas.renderer->drawObject(f);
        canvas.renderer->flush();  // the field (and its picture) goes at the end of this turn
        // A dim box around the laid-out text.
        Rect b = f.textBounds();
        // The text bounds are relative to the field, so its position is added to get canvas
        // coordinates. The corners run top left, top right, bottom left, bottom right.
        QuadVertices q{QuadVertex{s.x + b.x, s.y + b.y}, QuadVertex{s.x + b.right(), s.y + b.y},
                       QuadVertex{s.x + b.x, s.y + b.bottom()}, QuadVertex{s.x + b.right(), s.y + b.bottom()}};
        for (auto& v : q) v.rgb = 0x3333AA;
        // The corners are canvas coordinates already, so the field's own offset must not be
        // applied a second time.
        canvas.renderer->setMatrix({});
        canvas.renderer->drawQuad(q, 0.3f);
    }
    saveForTheEye(canvas, "text-fields.png");
    EXPECT_GT(litPixels(canvas, {10, 10, 220, 50}), 100);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// The packaged fonts as the game loads them, in the 2x set, for the eye.
TEST(TextPackagedFonts, DrawThroughTheAssetManager) {
    auto assets = test::assetsDir();
    // A build without the packaged fonts skips the test instead of failing it.
    if (!fs::exists(assets / "textures/2x/fonts/BitmapFont1")) GTEST_SKIP() << "no packaged asset tree in this build";
    AssetManager manager(2);
    // The root is the directory above the asset tree, which is why the queued paths start with the
    // tree's own name.
    manager.setRoot(assets.parent_path());
    std::string tree = assets.filename().string();
    // The manager puts its scale in place of {0}, so with scale 2 this names
    // textures/2x/fonts/BitmapFont1.
    manager.enqueue(tree + "/textures/{0}x/fonts/BitmapFont1");
    manager.enqueue(tree + "/textures/{0}x/fonts/BitmapFont2");
    // Loading is not finished when this returns; the loop below moves it on step by step until the
    // manager reports that it is done. The bitmap fonts can then be found by name without being
    // registered here.
    ASSERT_TRUE(manager.loadQueue(nullptr));
    while (manager.isLoading()) manager.advance();
    ASSERT_TRUE(FontRegistry::registerTrueType("MyriadPro-Bold", assets / "fonts/MyriadPro-Bold.ttf"));

    Canvas canvas(480, 200, 0x1A2A6C);
    struct Sample {
        float y, h;
        std::string text, font;
        float size;
        bool upper;
    } samples[] = {
        {5, 50, "Single Player", "BitmapFont1", 50, false},
        {60, 45, "Choose a Category", "BitmapFont2", 34, false},
        {110, 40, "Crème brûlée, naïve Zoë!", "MyriadPro-Bold", 20, true},
        {150, 45, "We asked 100 people to name something you take on a picnic", "BitmapFont1", 50, false},
    };
    for (const auto& s : samples) {
        // The third sample passes through toUpper first, so accented letters take that path as
        // well.
        TextField f(460, s.h, s.upper ? text::toUpper(s.text) : s.text, s.font, s.size, 0xFFFFFF, true, true);
        // The last sample is far too long for 460 by 45 at size 50, so it relies on shrinking to
        // pass the height check below.
        f.setAutoScale(true);
        f.setPosition(10, s.y);
        canvas.renderer->drawObject(f);
        canvas.renderer->flush();  // the field (and its picture) goes at the end of this turn
        // A width of zero would mean that no font was found for the name.
        EXPECT_GT(f.textBounds().width, 0) << s.font;
        EXPECT_LE(f.textBounds().height, s.h + 0.01f) << s.font;
    }
    saveForTheEye(canvas, "packaged-fonts.png");
    // This test has no fixture to clean up after it, so it empties the global registry itself,
    // once the last field has been drawn.
    FontRegistry::clear();
}

}  // namespace
}  // namespace zt
