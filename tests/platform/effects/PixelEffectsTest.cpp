#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display/PixelEffects.h"

namespace zt {
namespace {

PixelImage solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    PixelImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = img.at(x, y);
            p[0] = r, p[1] = g, p[2] = b, p[3] = a;
        }
    return img;
}

int expectedScreen(int a, int b) {
    return static_cast<int>(std::lround(255 * pixels::screen(a / 255.0f, b / 255.0f)));
}

TEST(ScreenBlend, OpaquePixelsFollowTheScreenFormula) {
    const int values[] = {0, 40, 128, 200, 255};
    for (int a : values)
        for (int b : values) {
            PixelImage dst = solid(2, 2, a, b, 255 - a, 255);
            PixelImage src = solid(2, 2, b, a, 77, 255);
            pixels::screenOver(dst, src, 0, 0, 1.0f);
            const auto* p = dst.at(1, 1);
            EXPECT_NEAR(p[0], expectedScreen(a, b), 1) << a << "," << b;
            EXPECT_NEAR(p[1], expectedScreen(b, a), 1) << a << "," << b;
            EXPECT_NEAR(p[2], expectedScreen(255 - a, 77), 1) << a << "," << b;
            EXPECT_EQ(p[3], 255);
        }
}

TEST(ScreenBlend, NeverDarkensAndMixesByOpacity) {
    // Screen at 85 %: between the backdrop and the full screen result.
    PixelImage dst = solid(1, 1, 100, 50, 0, 255);
    PixelImage src = solid(1, 1, 100, 200, 0, 255);
    pixels::screenOver(dst, src, 0, 0, 0.85f);
    const auto* p = dst.at(0, 0);
    EXPECT_NEAR(p[0], std::lround(0.15 * 100 + 0.85 * expectedScreen(100, 100)), 1);
    EXPECT_NEAR(p[1], std::lround(0.15 * 50 + 0.85 * expectedScreen(50, 200)), 1);
    EXPECT_EQ(p[2], 0);
    EXPECT_GE(p[0], 100);
}

TEST(ScreenBlend, OntoTransparencyItDrawsLikeNormal) {
    PixelImage dst(3, 1);
    PixelImage src = solid(1, 1, 200, 100, 50, 255);
    pixels::screenOver(dst, src, 1, 0, 0.85f);
    EXPECT_EQ(dst.at(0, 0)[3], 0);  // untouched outside the source
    const auto* p = dst.at(1, 0);
    EXPECT_EQ(p[0], 200);
    EXPECT_EQ(p[1], 100);
    EXPECT_EQ(p[2], 50);
    EXPECT_NEAR(p[3], std::lround(0.85 * 255), 1);  // slightly transparent
}

TEST(ScreenBlend, SourceOffTheEdgeIsCut) {
    PixelImage dst = solid(2, 2, 10, 10, 10, 255);
    PixelImage src = solid(4, 4, 255, 255, 255, 255);
    pixels::screenOver(dst, src, -3, -3, 1.0f);
    EXPECT_EQ(dst.at(0, 0)[0], 255);
    EXPECT_EQ(dst.at(1, 1)[0], 10);
    pixels::screenOver(dst, src, 10, 10, 1.0f);  // wholly outside: nothing
}

TEST(Glow, IsABlurredTintedCopyOfTheAlpha) {
    PixelImage src(9, 9);
    for (int y = 3; y < 6; ++y)
        for (int x = 3; x < 6; ++x) src.at(x, y)[3] = 255;  // a white-ish 3x3 block
    const float sigma = 2;
    PixelImage g = pixels::glow(src, 0xDE9D00, 1.0f, sigma);
    const int m = pixels::blurMargin(sigma);
    ASSERT_EQ(g.width, 9 + 2 * m);
    ASSERT_EQ(g.height, 9 + 2 * m);
    const int c = 4 + m;  // centre of the block
    EXPECT_EQ(g.at(c, c)[0], 0xDE);
    EXPECT_EQ(g.at(c, c)[1], 0x9D);
    EXPECT_EQ(g.at(c, c)[2], 0x00);
    // Alpha falls from the centre outwards and is symmetric.
    int prev = 256;
    for (int d = 0; d <= 6; ++d) {
        const int a = g.at(c + d, c)[3];
        EXPECT_LE(a, prev) << d;
        EXPECT_EQ(a, g.at(c - d, c)[3]) << d;
        EXPECT_EQ(a, g.at(c, c + d)[3]) << d;
        prev = a;
    }
    EXPECT_LT(g.at(c, c)[3], 255);  // spread out, so less than the solid block
    EXPECT_GT(g.at(c + 4, c)[3], 0);  // reaches beyond the block
    EXPECT_EQ(g.at(0, 0)[3], 0);      // and fades to nothing within the margin
    // The blur keeps the total alpha (nothing lost at the margins).
    double total = 0;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) total += g.at(x, y)[3];
    EXPECT_NEAR(total, 9 * 255.0, 9 * 255.0 * 0.03);
}

// The blur as a box pass is first written down: one line at a time, the
// running sum walked along it. The game's pass walks lines side by side and
// must give exactly these values, whatever the image's size.
std::vector<float> referenceGlowAlpha(const PixelImage& src, float sigma, int& w, int& h) {
    const int m = pixels::blurMargin(sigma);
    w = src.width + 2 * m;
    h = src.height + 2 * m;
    std::vector<float> a(static_cast<std::size_t>(w) * h, 0.0f);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) a[static_cast<std::size_t>(y + m) * w + x + m] = src.at(x, y)[3] / 255.0f;
    const int r = (m - 1) / 3;
    const auto pass = [&](bool rows) {
        const int len = rows ? w : h, lines = rows ? h : w;
        const float norm = 1.0f / static_cast<float>(2 * r + 1);
        std::vector<float> line(static_cast<std::size_t>(len));
        for (int l = 0; l < lines; ++l) {
            const auto at = [&](int i) -> float& { return rows ? a[static_cast<std::size_t>(l) * w + i] : a[static_cast<std::size_t>(i) * w + l]; };
            for (int i = 0; i < len; ++i) line[i] = at(i);
            float sum = 0;
            for (int i = 0; i <= r && i < len; ++i) sum += line[i];
            for (int i = 0; i < len; ++i) {
                at(i) = sum * norm;
                if (i - r >= 0) sum -= line[i - r];
                if (i + r + 1 < len) sum += line[i + r + 1];
            }
        }
    };
    for (int round = 0; r > 0 && round < 3; ++round) {
        pass(true);
        pass(false);
    }
    return a;
}

TEST(Glow, BlursEveryLineAsALineOnItsOwn) {
    struct Case {
        int w, h;
        float sigma;
    } cases[] = {{1, 1, 2}, {3, 5, 1}, {6, 2, 3}, {9, 7, 2.5f}, {37, 13, 4}, {2, 30, 6}, {40, 4, 0.5f}};
    for (const auto& c : cases) {
        PixelImage src(c.w, c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) src.at(x, y)[3] = static_cast<std::uint8_t>((x * 37 + y * 91 + x * y * 13) % 256);
        int w = 0, h = 0;
        const std::vector<float> alpha = referenceGlowAlpha(src, c.sigma, w, h);
        const PixelImage g = pixels::glow(src, 0x102030, 1.5f, c.sigma);
        ASSERT_EQ(g.width, w);
        ASSERT_EQ(g.height, h);
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float v = std::clamp(alpha[static_cast<std::size_t>(y) * w + x] * 1.5f, 0.0f, 1.0f);
                if (g.at(x, y)[3] != std::lround(v * 255.0f)) ++differing;
            }
        EXPECT_EQ(differing, 0) << c.w << "x" << c.h << " sigma " << c.sigma;
    }
}

TEST(Glow, StrengthMultipliesAndSaturates) {
    PixelImage src = solid(6, 6, 0, 0, 0, 100);
    PixelImage once = pixels::glow(src, 0x000000, 1.0f, 0);
    PixelImage twice = pixels::glow(src, 0x000000, 2.0f, 0);
    PixelImage many = pixels::glow(src, 0x000000, 5.0f, 0);
    const int m = pixels::blurMargin(0);
    EXPECT_EQ(once.at(m + 2, m + 2)[3], 100);
    EXPECT_EQ(twice.at(m + 2, m + 2)[3], 200);
    EXPECT_EQ(many.at(m + 2, m + 2)[3], 255);
}

TEST(Glow, OfNothingIsEmptyAndSafe) {
    PixelImage g = pixels::glow(PixelImage{}, 0xFFFFFF, 2.0f, 3);
    EXPECT_EQ(g.at(0, 0)[3], 0);
    PixelImage n = pixels::glow(solid(2, 2, 0, 0, 0, 255), 0xFFFFFF, -1.0f, std::nanf(""));
    EXPECT_EQ(n.at(1, 1)[3], 0);
}

}  // namespace
}  // namespace zt
