// Turned quads drawn straight into the screen's pixels on the software
// renderer, against SDL's own triangles for the same scene.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>

#include "../effects/SoftwareCanvas.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/SoftwareQuads.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextureAtlas.h"

namespace zt {
namespace {

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }

// Each texel names itself: red = 4 * column, green = 4 * row, blue 200.
Texture::Ptr namedTexels(int n) {
    // A byte holds x * 4 only up to x = 63 (252), so n can be at most 64 before two columns share
    // a value; the 40 used below ends at 156.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            auto* p = &px[(static_cast<std::size_t>(y) * n + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 4);
            p[1] = static_cast<std::uint8_t>(y * 4);
            // A constant blue marks a pixel as painted even at column 0 and row 0, where red and
            // green are 0 just as on a black background.
            p[2] = 200;
            p[3] = 255;
        }
    return Texture::fromPixels(px, n, n);
}

// A picture centred on (x, y), turned and scaled.
std::shared_ptr<Image> turned(const Texture::Ptr& tex, float x, float y, float degrees, float scale = 1) {
    auto img = std::make_shared<Image>(tex);
    // Turning and scaling happen about the pivot, so with it in the middle (x, y) stays the centre
    // at every angle and scale. The tests rely on that to work out which pixels a picture covers.
    img->setPivot(tex->width() / 2, tex->height() / 2);
    img->setScale(scale);
    img->setRotation(radians(degrees));
    img->setPosition(x, y);
    return img;
}

// The same scene drawn through the fast path and through SDL's triangles.
struct Both {
    std::vector<std::uint8_t> fast, sdl;
    int width;
    const std::uint8_t* at(const std::vector<std::uint8_t>& px, int x, int y) const {
        return &px[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

// Runs the scene twice, on canvases that differ only in their direct flag. The scene is a function
// so that each pass draws objects of its own and no state of one reaches the other; a texture
// captured by the scene is still shared by both.
Both drawBoth(int w, int h, const std::function<std::shared_ptr<DisplayObject>()>& scene,
              std::uint32_t background = 0x000000, float backgroundAlpha = 1,
              Uint32 format = SDL_PIXELFORMAT_RGBA32) {
    Both out{{}, {}, w};
    for (bool direct : {true, false}) {
        test::SoftwareCanvas canvas(w, h, background, direct, format);
        // The constructor is given the background colour but not its alpha, so this clear is what
        // puts a half-transparent background under the scene.
        canvas.renderer->clear(background, backgroundAlpha);
        auto object = scene();
        canvas.draw(*object);
        (direct ? out.fast : out.sdl) = canvas.pixels;
    }
    return out;
}

bool sameAs(const std::uint8_t* a, const std::uint8_t* b) { return std::equal(a, a + 4, b); }

// Pixels whose whole 3x3 neighbourhood differs from the background in both
// pictures: well inside the quads, away from where SDL's edges fall.
template <typename F>
void forInterior(const Both& b, int h, const std::uint8_t* background, F f) {
    auto drawn = [&](int x, int y) {
        return !sameAs(b.at(b.fast, x, y), background) && !sameAs(b.at(b.sdl, x, y), background);
    };
    // The outermost ring is left out because its neighbours would lie outside the buffers: on a
    // 64-pixel canvas the loops visit 1 to 62.
    for (int y = 1; y + 1 < h; ++y)
        for (int x = 1; x + 1 < b.width; ++x) {
            bool inside = true;
            for (int dy = -1; dy <= 1 && inside; ++dy)
                for (int dx = -1; dx <= 1 && inside; ++dx) inside = drawn(x + dx, y + dy);
            if (inside) f(x, y);
        }
}

TEST(SoftwareQuads, TurnedPicturesShowTheTexelsSdlShowsWithinTwo) {
    struct Case {
        float degrees, scale;
    };
    for (Case c : {Case{10, 1.7f}, Case{30, 1.7f}, Case{45, 0.6f}, Case{100, 1.7f}, Case{200, 2.5f}, Case{300, 1.f}}) {
        SCOPED_TRACE(::testing::Message() << c.degrees << " degrees, scale " << c.scale);
        const int n = 40;
        auto tex = namedTexels(n);
        // The centre lies off the pixel grid, so symmetry cannot hide a shift. The largest
        // picture, 100 pixels a side, has a diagonal of about 141 and still fits in 160, so the
        // canvas cuts nothing off the counts.
        const Both b = drawBoth(160, 160, [&] { return turned(tex, 80.3f, 79.6f, c.degrees, c.scale); });
        int both = 0, onlyOne = 0, far = 0;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 160; ++x) {
                const std::uint8_t *f = b.at(b.fast, x, y), *s = b.at(b.sdl, x, y);
                const bool inF = f[2] == 200, inS = s[2] == 200;
                if (inF != inS) ++onlyOne;
                if (!inF || !inS) continue;
                ++both;
                // Dividing by 4 gives back the column and the row. Red 80 against 88 is column 20
                // against 22 and passes; 92 would be column 23 and count as far.
                if (std::abs(f[0] / 4 - s[0] / 4) > 2 || std::abs(f[1] / 4 - s[1] / 4) > 2) ++far;
            }
        const float side = n * c.scale;
        // At scale 1.7 the side is 68, so both must paint more than 4161 pixels and at most 272
        // may be painted by one alone. Without the lower bound two empty pictures would pass.
        EXPECT_GT(both, 0.9f * side * side);
        EXPECT_EQ(far, 0);
        // Edges may fall a pixel apart (SDL puts corners on whole pixels).
        EXPECT_LE(onlyOne, 4 * side);
    }
}

// The fast path has to repeat SDL's rounding, not just come close: inside the quad no byte may
// differ, alpha included, for each paint on each listed mix of blend mode, background alpha and
// pixel format.
TEST(SoftwareQuads, TintAlphaAndBlendModesComeOutAsSdlBlendsThem) {
    struct Case {
        BlendMode blend;
        float backgroundAlpha;
        Uint32 format;
    };
    const Case cases[] = {
        {BlendMode::NORMAL, 1, SDL_PIXELFORMAT_RGBA32},
        {BlendMode::NORMAL, 0.5f, SDL_PIXELFORMAT_RGBA32},
        {BlendMode::ADD, 1, SDL_PIXELFORMAT_RGBA32},
        {BlendMode::ADD, 0.5f, SDL_PIXELFORMAT_RGBA32},
        {BlendMode::NORMAL, 0.5f, SDL_PIXELFORMAT_ARGB8888},
        {BlendMode::NORMAL, 1, SDL_PIXELFORMAT_RGB888},
        {BlendMode::ADD, 1, SDL_PIXELFORMAT_BGRA8888},
    };
    // Tint and object alpha multiply the picture's own colour and alpha before blending. The first
    // paint has red 200 under a tint of 128, about 100, and alpha 160 at 0.7, about 112.
    struct Paint {
        std::uint32_t rgb;
        std::uint8_t alpha;
        std::uint32_t tint;
        float objectAlpha;
    };
    // Half-transparent, tinted and faded, and the extremes: every step of
    // the arithmetic shows in some result.
    const Paint paints[] = {{0xC86432, 160, 0x80FF40, 0.7f},
                            {0xFFFFFF, 255, 0xFFFFFF, 1},
                            {0x7F3FBF, 30, 0xFFFFFF, 1},
                            {0x10F0A0, 250, 0x9933FF, 0.35f},
                            {0xFFFFFF, 111, 0xFFFFFF, 1},
                            {0xFFFFFF, 255, 0x204080, 0.9f}};
    for (const Case& c : cases)
        for (const Paint& paint : paints) {
            SCOPED_TRACE(::testing::Message() << "blend " << static_cast<int>(c.blend) << ", background alpha "
                                              << c.backgroundAlpha << ", " << SDL_GetPixelFormatName(c.format)
                                              << ", colour " << std::hex << paint.rgb << " tint " << paint.tint);
            auto tex = Texture::fromPixels(test::solidPixels(16, 16, paint.rgb, paint.alpha), 16, 16);
            const Both b = drawBoth(
                64, 64,
                [&] {
                    auto img = turned(tex, 32, 32, 33, 3);
                    img->setColor(paint.tint);
                    img->setAlpha(paint.objectAlpha);
                    img->setBlendMode(c.blend);
                    return img;
                },
                0x3399CC, c.backgroundAlpha, c.format);
            // Read back instead of built from 0x3399CC, because the stored bytes depend on the
            // format and the background alpha. Corner (0, 0) is about 45 pixels from the centre
            // and the 48-pixel square reaches at most 34, so nothing is painted there.
            const std::uint8_t* background = b.at(b.sdl, 0, 0);
            int interior = 0, differ = 0;
            forInterior(b, 64, background, [&](int x, int y) {
                ++interior;
                if (!sameAs(b.at(b.fast, x, y), b.at(b.sdl, x, y))) ++differ;
            });
            // The square covers 2304 pixels before its edges are taken off. Asking for more than
            // 1000 keeps the zero below from being reached by comparing nothing.
            EXPECT_GT(interior, 1000);
            EXPECT_EQ(differ, 0);
            EXPECT_TRUE(sameAs(b.at(b.fast, 0, 0), background));
            EXPECT_TRUE(sameAs(b.at(b.fast, 63, 63), background));
        }
}

TEST(SoftwareQuads, PlainRectanglesCoverThePixelsSdlFillsWithItsArithmetic) {
    struct Case {
        Rect rect;
        std::uint32_t rgb;
        float alpha;
        BlendMode blend;
    };
    // Fractional, negative and tiny values pin down the rounding. The third rectangle starts off
    // the canvas, so what shows of its rounding is the right edge at 16.6 and the bottom at 7.9.
    const Case cases[] = {
        {{0, 0, 64, 64}, 0x000000, 0.6f, BlendMode::NORMAL},        // a veil over everything
        {{3.5f, 2.25f, 10.6f, 7.9f}, 0xFF8020, 0.45f, BlendMode::NORMAL},
        {{-3.7f, -2.2f, 20.3f, 10.1f}, 0x20C0FF, 1, BlendMode::NORMAL},
        {{58.5f, 60.5f, 10, 10}, 0xFFFFFF, 0.3f, BlendMode::NORMAL},  // partly off the canvas
        {{5.2f, 5.7f, 0.4f, 0.4f}, 0xFF00FF, 0.8f, BlendMode::NORMAL},  // thinner than a pixel
        // SDL fills additive rectangles as normal ones; they stay with SDL.
        {{10, 12, 30, 20}, 0x40A060, 0.5f, BlendMode::ADD},
    };
    for (const Case& c : cases)
        for (float backgroundAlpha : {1.f, 0.5f}) {
            SCOPED_TRACE(::testing::Message() << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x"
                                              << c.rect.height << " background alpha " << backgroundAlpha);
            const Both b = drawBoth(
                64, 64,
                [&] {
                    auto box = std::make_shared<Sprite>();
                    auto q = std::make_shared<Quad>(c.rect.width, c.rect.height, c.rgb);
                    q->setPosition(c.rect.x, c.rect.y);
                    q->setAlpha(c.alpha);
                    q->setBlendMode(c.blend);
                    box->addChild(q);
                    // The clip leaves columns 1 to 62 and rows 1 to 61, so even the rectangle that
                    // would fill the canvas must stop one pixel short of the top and sides and two
                    // rows short of the bottom.
                    box->setClipRect(Rect{1, 1, 62, 61});
                    return box;
                },
                0x3399CC, backgroundAlpha);
            int differ = 0;
            // Edges count here, unlike in the turned cases: each of the 4096 pixels must match.
            for (std::size_t i = 0; i < b.fast.size(); i += 4) differ += !sameAs(&b.fast[i], &b.sdl[i]);
            EXPECT_EQ(differ, 0);
        }
}

TEST(SoftwareQuads, ATurnedPictureStaysInsideItsClip) {
    auto tex = Texture::fromPixels(test::solidPixels(16, 16, 0xFFFFFF), 16, 16);
    const Both b = drawBoth(64, 64, [&] {
        auto box = std::make_shared<Sprite>();
        box->addChild(turned(tex, 32, 32, 20, 4));  // far larger than the clip
        box->setClipRect(Rect{10, 20, 30, 15});
        return box;
    });
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Along the picture's turned axes the clip's corners lie at most about 25 pixels from
            // the centre, and the picture reaches 32, so it covers the whole clip. No slanted edge
            // shows, which is why the match with SDL can be exact.
            const bool inClip = x >= 10 && x < 40 && y >= 20 && y < 35;
            EXPECT_EQ(b.at(b.fast, x, y)[0], inClip ? 255 : 0) << x << "," << y;
            EXPECT_TRUE(sameAs(b.at(b.fast, x, y), b.at(b.sdl, x, y))) << x << "," << y;
        }
}

TEST(SoftwareQuads, QuadsSentToSdlAndDrawnHereKeepTheirOrder) {
    // One texture, so one batch: turned (drawn here), straight (SDL's blit),
    // turned again on top.
    auto tex = Texture::fromPixels(test::solidPixels(8, 8, 0xFFFFFF), 8, 8);
    auto scene = [&] {
        auto root = std::make_shared<Sprite>();
        auto under = turned(tex, 32, 32, 30, 6);
        under->setColor(0xFF0000);
        auto straight = turned(tex, 32, 32, 0, 3);
        straight->setColor(0x00FF00);
        auto over = turned(tex, 40, 40, 45, 1);
        over->setColor(0x0000FF);
        root->addChild(under);
        root->addChild(straight);
        root->addChild(over);
        return root;
    };
    const Both b = drawBoth(64, 64, scene);
    auto rgb = [&](int x, int y) {
        const auto* p = b.at(b.fast, x, y);
        return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    };
    // Point (40, 40) lies in all three squares, (32, 32) in the first two, and (32, 12) above the
    // straight one, which starts at row 20. If turned quads were written at once while the
    // straight one waited in the batch, green would end up over blue.
    EXPECT_EQ(rgb(32, 32), 0x00FF00u);  // the straight one covers the first
    EXPECT_EQ(rgb(40, 40), 0x0000FFu);  // the last one covers both
    EXPECT_EQ(rgb(32, 12), 0xFF0000u);  // the first one where nothing covers it
}

TEST(SoftwareQuads, AnAtlasNeighbourNeverShowsAtTheEdges) {
    // A white region between red neighbours.
    std::vector<std::uint8_t> px = test::solidPixels(12, 12, 0xFF0000);
    // Only red, green and blue are set, so alpha stays as it was. The first white texel starts at
    // byte (4 * 12 + 4) * 4 = 208.
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x) std::fill_n(&px[(y * 12 + x) * 4], 3, 255);
    TextureAtlas atlas(Texture::fromPixels(px, 12, 12),
                       R"(<TextureAtlas imagePath="a.png"><SubTexture name="w" x="4" y="4" width="4" height="4"/></TextureAtlas>)");
    auto white = atlas.getTexture("w");
    ASSERT_TRUE(white);
    for (float degrees : {7.f, 45.f, 137.f, 251.f}) {
        test::SoftwareCanvas canvas(64, 64);
        auto img = turned(white, 32.5f, 31.7f, degrees, 9.3f);
        canvas.draw(*img);
        int white = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const auto* p = canvas.at(x, y);
                // White has as much green as red, so red with no green at all has come from a
                // neighbouring texel.
                ASSERT_FALSE(p[0] > 0 && p[1] == 0) << degrees << " degrees at " << x << "," << y;
                white += p[1] == 255;
            }
        EXPECT_GT(white, 1000);
    }
}

TEST(SoftwareQuads, PicturesReachingFarOffTheScreenDrawOnlyWhatShows) {
    auto tex = Texture::fromPixels(test::solidPixels(4, 4, 0xFFFFFF), 4, 4);
    {
        // The picture reaches 80 pixels from its centre along its own axes and the farthest canvas
        // corner is about 54 away, so it lies over the whole canvas while its centre and corners
        // are outside.
        const Both b = drawBoth(32, 32, [&] { return turned(tex, -5, 40, 30, 40); });
        int differ = 0, white = 0;
        for (std::size_t i = 0; i < b.fast.size(); i += 4) {
            differ += !sameAs(&b.fast[i], &b.sdl[i]);
            white += b.fast[i] == 255;
        }
        EXPECT_GT(white, 100);
        EXPECT_LE(differ, 64);  // at most the edges
    }
    // Thousands of screens wide: the canvas lies inside it. (SDL's own
    // triangles overflow at such sizes, so the picture is the reference.)
    for (float scale : {1e5f, 1e9f}) {
        SCOPED_TRACE(scale);
        test::SoftwareCanvas canvas(32, 32);
        // At scale 1e9 the side is 4e9 and a corner lies about 2.7e9 from the centre along one
        // axis, past the 2147483647 that a 32-bit int holds. Coordinates have to be cut to the
        // canvas before they become integers.
        auto huge = turned(tex, -5, 40, 30, scale);
        canvas.draw(*huge);
        for (std::size_t i = 0; i < canvas.pixels.size(); i += 4) ASSERT_EQ(canvas.pixels[i], 255) << i / 4;
    }
    // Far away entirely: nothing is drawn.
    test::SoftwareCanvas canvas(32, 32);
    auto away = turned(tex, 5000, -7000, 30, 3);
    canvas.draw(*away);
    for (std::size_t i = 0; i < canvas.pixels.size(); i += 4) ASSERT_EQ(canvas.pixels[i], 0);
}

TEST(SoftwareQuads, ATurnedPictureInARenderTextureIsStillDrawn) {
    // Render targets are SDL's own to draw (their pixels are not ours to
    // write); the picture must come out all the same.
    test::SoftwareCanvas canvas(8, 8);
    auto tex = Texture::fromPixels(test::solidPixels(8, 8, 0x00FF00), 8, 8);
    RenderTexture rt(32, 32);
    auto img = turned(tex, 16, 16, 30, 2);
    rt.draw(*img, img->transformationMatrix());
    const auto px = rt.readPixels();
    const auto* centre = &px[(16 * 32 + 16) * 4];
    EXPECT_EQ(centre[1], 255);
    EXPECT_EQ(centre[3], 255);
}

TEST(SoftwareQuads, OnlyParallelogramsOfOneColourWithFollowingTextureCoordinatesAreTaken) {
    // Corners come in the order top left, top right, bottom left, bottom right, so the fourth
    // equals the second plus the third minus the first, in position and in texture. The altered
    // copies below start from a quad that is accepted and change one thing each.
    auto quad = [](float degrees) {
        std::array<SDL_Vertex, 4> v{};
        const float c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
        const float xs[4] = {0, 10, 0, 10}, ys[4] = {0, 0, 10, 10}, us[4] = {0, 1, 0, 1}, vs[4] = {0, 0, 1, 1};
        for (int i = 0; i < 4; ++i) {
            v[i].position = SDL_FPoint{20 + xs[i] * c - ys[i] * s, 20 + xs[i] * s + ys[i] * c};
            v[i].tex_coord = SDL_FPoint{us[i], vs[i]};
            v[i].color = SDL_Color{255, 255, 255, 255};
        }
        return v;
    };
    auto turnedQuad = quad(30);
    EXPECT_TRUE(SoftwareQuads::canDraw(turnedQuad.data(), SDL_BLENDMODE_BLEND));
    EXPECT_TRUE(SoftwareQuads::canDraw(turnedQuad.data(), SDL_BLENDMODE_ADD));
    EXPECT_FALSE(SoftwareQuads::isAxisAligned(turnedQuad.data()));
    EXPECT_FALSE(SoftwareQuads::canDraw(turnedQuad.data(), SDL_BLENDMODE_MUL));
    EXPECT_FALSE(SoftwareQuads::canDraw(turnedQuad.data(), SDL_BLENDMODE_NONE));
    EXPECT_TRUE(SoftwareQuads::isAxisAligned(quad(0).data()));

    auto gradient = turnedQuad;
    gradient[3].color = SDL_Color{255, 0, 0, 255};
    EXPECT_FALSE(SoftwareQuads::canDraw(gradient.data(), SDL_BLENDMODE_BLEND));
    auto bent = turnedQuad;
    bent[3].position.x += 2;
    EXPECT_FALSE(SoftwareQuads::canDraw(bent.data(), SDL_BLENDMODE_BLEND));
    auto skewedTexture = turnedQuad;
    // By the corner rule the fourth u is 1 + 0 - 0 = 1. At 0.5 no single linear step per pixel
    // fits all four corners.
    skewedTexture[3].tex_coord.x = 0.5f;
    EXPECT_FALSE(SoftwareQuads::canDraw(skewedTexture.data(), SDL_BLENDMODE_BLEND));
    auto flat = turnedQuad;
    // The corner rule still holds here, as the third corner equals the first and the fourth the
    // second. What must refuse this quad is its missing area, which leaves no way to map screen
    // pixels back to texels.
    flat[2].position = flat[0].position;
    flat[3].position = flat[1].position;
    EXPECT_FALSE(SoftwareQuads::canDraw(flat.data(), SDL_BLENDMODE_BLEND));
    auto broken = turnedQuad;
    // Ordered comparisons with NaN are false, so a check that refuses only when a difference is
    // too large would let this quad through.
    broken[1].position.x = NAN;
    EXPECT_FALSE(SoftwareQuads::canDraw(broken.data(), SDL_BLENDMODE_BLEND));
}

TEST(SoftwareQuads, PixelLayoutsAreKnownForWholeByteChannelsOnly) {
    const auto rgba = PixelLayout::of(SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(rgba);
    // Copying bytes into a word keeps the check independent of byte order. On a little-endian
    // machine the word is 0x04030201, with red at shift 0 and alpha at 24.
    std::uint32_t probe = 0;
    std::memcpy(&probe, "\x01\x02\x03\x04", 4);  // R, G, B, A in memory order
    EXPECT_EQ((probe >> rgba->r) & 0xFF, 1u);
    EXPECT_EQ((probe >> rgba->a) & 0xFF, 4u);
    EXPECT_TRUE(rgba->hasAlpha);
    const auto xrgb = PixelLayout::of(SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(xrgb);
    EXPECT_FALSE(xrgb->hasAlpha);
    EXPECT_EQ(xrgb->r, 16);
    EXPECT_FALSE(PixelLayout::of(SDL_PIXELFORMAT_RGB565));
    // The channels are whole bytes, but a pixel takes three of them and not a 32-bit word. The
    // formats before and after it fail because their channels are not eight bits wide.
    EXPECT_FALSE(PixelLayout::of(SDL_PIXELFORMAT_RGB24));
    EXPECT_FALSE(PixelLayout::of(SDL_PIXELFORMAT_ARGB2101010));
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

TEST(SoftwareQuads, AWindowsSoftwareRendererGetsTheSamePictureAsSdlDraws) {
    // A window's software renderer draws into the window's surface, which the
    // renderer finds by itself (an XRGB screen, no alpha).
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    if (!window) GTEST_SKIP() << "no window on this video driver: " << SDL_GetError();
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    std::vector<std::uint8_t> got(64 * 64 * 4);
    {
        // The block ends the renderer, the texture and the picture before the SDL renderer is
        // destroyed. SDL frees a renderer's textures along with it, so the handles must not
        // outlive it.
        Renderer renderer(sdl);
        renderer.clear(0x3399CC, 1);
        auto tex = Texture::fromPixels(test::solidPixels(16, 16, 0xC86432, 160), 16, 16);
        auto img = turned(tex, 32, 32, 33, 3);
        img->setColor(0x80FF40);
        renderer.drawObject(*img);
        renderer.flush();
        got = renderer.readTargetPixels();
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);

    auto tex = Texture::fromPixels(test::solidPixels(16, 16, 0xC86432, 160), 16, 16);
    const Both b = drawBoth(
        64, 64,
        [&] {
            auto img = turned(tex, 32, 32, 33, 3);
            img->setColor(0x80FF40);
            return img;
        },
        0x3399CC, 1, SDL_PIXELFORMAT_RGB888);
    int notFast = 0, notSdl = 0, drawn = 0;
    for (std::size_t i = 0; i < got.size(); i += 4) {
        notFast += !std::equal(&got[i], &got[i] + 3, &b.fast[i]);
        notSdl += !std::equal(&got[i], &got[i] + 3, &b.sdl[i]);
        // The background's red is 0x33, or 51. The tinted picture has red of about 100 at alpha
        // 160, which blends to about 82, so a painted pixel is counted.
        drawn += got[i] != 0x33;
    }
    EXPECT_GT(drawn, 1000);
    EXPECT_EQ(notFast, 0);               // drawn by the fast path
    EXPECT_LE(notSdl, 4 * 16 * 3);      // and like SDL but for the edges
}

}  // namespace
}  // namespace zt
