/*
 * Draws small groups of coloured squares into textures with drawToTexture and reads single pixels
 * back to check size, colour and alpha. The fixture's canvas must exist first, since drawing needs
 * a current renderer. twoSquares supplies the shared scene: x 0 to 10 shows the left square alone,
 * 10 to 20 both, 20 to 30 the right alone, so one sample per zone tells single pieces from blended
 * ones. Expected screen colours are worked out with the pixels::screen function and compared
 * within small rounding tolerances.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SoftwareCanvas.h"
#include "platform/display/DrawToTexture.h"
#include "platform/display/Image.h"
#include "platform/display/PixelEffects.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/util/Log.h"

namespace zt {
namespace {

struct Rgba {
    int r, g, b, a;
};

// Coordinates are native pixels, not display units, and must lie inside the texture. Rows are
// nativeWidth pixels of four bytes: in a texture 60 wide, (5, 5) starts at byte (5 * 60 + 5) * 4 =
// 1220.
Rgba pixel(const Texture& t, int x, int y) {
    const auto px = t.readPixels();
    const auto* p = &px[(static_cast<std::size_t>(y) * t.nativeWidth() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

int screen8(int a, int b) { return static_cast<int>(std::lround(255 * pixels::screen(a / 255.0f, b / 255.0f))); }

// Two overlapping opaque squares: left (0..20) and right (10..30), 20 high.
std::shared_ptr<Sprite> twoSquares(std::uint32_t left, std::uint32_t right) {
    auto group = std::make_shared<Sprite>();
    auto a = std::make_shared<Quad>(20, 20, left);
    auto b = std::make_shared<Quad>(20, 20, right);
    // The overlap is 10 wide and the group 30; b is added last, so it covers a there.
    b->setX(10);
    group->addChild(a);
    group->addChild(b);
    return group;
}

class DrawToTextureTest : public ::testing::Test {
protected:
    test::SoftwareCanvas canvas{8, 8};  // makes a renderer current
};

TEST_F(DrawToTextureTest, NormalDrawingCoversTheExtentFromTheOrigin) {
    auto group = twoSquares(0x204080, 0x806020);
    group->setPosition(100, 100);  // its own transform is not applied
    // Scale 2 turns the 30 by 20 extent into 60 by 40 native pixels, so the sample at (30, 20) is
    // display point (15, 10), inside the overlap.
    auto tex = drawToTexture(*group, 2);
    ASSERT_TRUE(tex);
    EXPECT_FLOAT_EQ(tex->width(), 30);
    EXPECT_FLOAT_EQ(tex->height(), 20);
    EXPECT_EQ(tex->nativeWidth(), 60);
    const Rgba l = pixel(*tex, 5, 5), r = pixel(*tex, 55, 35), mid = pixel(*tex, 30, 20);
    EXPECT_EQ(l.r, 0x20);
    EXPECT_EQ(l.a, 255);
    EXPECT_EQ(r.r, 0x80);
    EXPECT_EQ(mid.g, 0x60);  // the right square lies on top
}

TEST_F(DrawToTextureTest, ScreenModeBlendsEachPieceOntoThoseBeneath) {
    struct Case {
        float alpha;
    } cases[] = {{1.0f}, {0.85f}};
    for (const auto& c : cases) {
        auto group = twoSquares(0x204080, 0x806020);
        group->setBlendMode(BlendMode::SCREEN);
        group->setAlpha(c.alpha);
        auto tex = drawToTexture(*group, 1);
        ASSERT_TRUE(tex);
        const Rgba left = pixel(*tex, 5, 10), both = pixel(*tex, 15, 10), right = pixel(*tex, 25, 10);
        const int a8 = static_cast<int>(std::lround(c.alpha * 255));
        // Alone, each piece is its own colour at the group's alpha.
        EXPECT_EQ(left.r, 0x20);
        EXPECT_NEAR(left.a, a8, 1);
        EXPECT_EQ(right.g, 0x60);
        EXPECT_NEAR(right.a, a8, 1);
        // Where they overlap: the screen of both, weighted as compositing says.
        const float as = c.alpha, ab = c.alpha, ao = as + ab * (1 - as);
        // Source-over with a blend function, divided by ao because the pixels read back are not
        // premultiplied. At alpha 1 it reduces to screen8(cb, cs); at 0.85, ao is 0.85 + 0.85 *
        // 0.15 = 0.9775, an alpha byte of 249.
        auto expect = [&](int cb, int cs) {
            const float blended = (1 - ab) * cs / 255.0f + ab * screen8(cb, cs) / 255.0f;
            return static_cast<int>(std::lround(255 * (as * blended + (1 - as) * ab * cb / 255.0f) / ao));
        };
        EXPECT_NEAR(both.r, expect(0x20, 0x80), 2) << c.alpha;
        EXPECT_NEAR(both.g, expect(0x40, 0x60), 2) << c.alpha;
        EXPECT_NEAR(both.b, expect(0x80, 0x20), 2) << c.alpha;
        EXPECT_NEAR(both.a, static_cast<int>(std::lround(ao * 255)), 2) << c.alpha;
        if (c.alpha == 1.0f) {
            EXPECT_NEAR(both.r, screen8(0x20, 0x80), 1);
            EXPECT_NEAR(both.b, screen8(0x80, 0x20), 1);
        }
        // Never darker than the piece on top.
        EXPECT_GE(both.r, 0x80 - 1);
    }
}

TEST_F(DrawToTextureTest, ADownPictureIsTheUpPictureScreenedOverItself) {
    // The pre-rendered button recipe: up = the group; down = the same group
    // drawn with "screen" at 0.85.
    auto group = twoSquares(0x3060C0, 0x3060C0);
    auto up = drawToTexture(*group, 1);
    // Changed only after up has been drawn, as both pictures come from the same group.
    group->setBlendMode(BlendMode::SCREEN);
    group->setAlpha(0.85f);
    auto down = drawToTexture(*group, 1);
    ASSERT_TRUE(up && down);
    EXPECT_EQ(up->nativeWidth(), down->nativeWidth());
    EXPECT_EQ(up->nativeHeight(), down->nativeHeight());
    const Rgba single = pixel(*down, 5, 5), overlap = pixel(*down, 15, 5), plain = pixel(*up, 15, 5);
    EXPECT_LT(single.a, 255);          // slightly transparent
    EXPECT_GT(overlap.r, plain.r);     // lighter where pieces overlap
    EXPECT_GT(overlap.b, plain.b);
    EXPECT_NEAR(single.r, plain.r, 1);  // a single piece keeps its colour
}

TEST_F(DrawToTextureTest, AnEmptyRegionGivesATransparentPixel) {
    std::vector<std::string> lines;
    log::setHook([&](const std::string& l) { lines.push_back(l); });
    Sprite empty;
    auto tex = drawToTexture(empty, 1);
    // Removed before the first ASSERT, which leaves the test on failure: the hook refers to the
    // local lines and must not outlive it.
    log::setHook(nullptr);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->nativeWidth(), 1);
    EXPECT_EQ(pixel(*tex, 0, 0).a, 0);
    EXPECT_FALSE(lines.empty());
}

TEST_F(DrawToTextureTest, ARegionCutsThatPartOfTheObject) {
    auto group = twoSquares(0x204080, 0x806020);
    // The region spans x 15 to 25, wholly within the right square (10 to 30), so opposite corners
    // both read its red, 0x80.
    auto tex = drawToTexture(*group, 1, Rect{15, 5, 10, 10});
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->nativeWidth(), 10);
    EXPECT_EQ(pixel(*tex, 0, 0).r, 0x80);
    EXPECT_EQ(pixel(*tex, 9, 9).r, 0x80);
}

}  // namespace
}  // namespace zt
