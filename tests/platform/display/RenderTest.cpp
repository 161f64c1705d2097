/*
 * Draws small stages, images and render textures and compares single pixels, read back afterwards,
 * with colours worked out by hand. The fixture gives each test its own canvas and renderer;
 * `shoot` turns a stage into a surface, `at` picks a pixel from it or from a texture's read-back,
 * and `near` compares with some tolerance. Other tests count draw calls, which needs
 * resetDrawCalls just before the renderTo being measured. Tests outside the fixture check what
 * happens while no renderer is current.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <functional>

#include "../effects/SoftwareCanvas.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextureAtlas.h"
#include "support/TestSupport.h"

namespace zt {
namespace {

// Plain ints, so that `near` can subtract channels without wrapping below zero.
struct Rgba {
    int r, g, b, a;
};

// Expects an RGBA32 surface. Rows are found by `pitch`, as SDL may pad them beyond 4 bytes a
// pixel.
Rgba at(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// For tightly packed read-backs. `w` is the width in pixels, not points: a texture 10 points wide
// at scale 2 needs 20 here.
Rgba at(const std::vector<std::uint8_t>& px, int w, int x, int y) {
    const auto* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult near(Rgba got, Rgba want, int tolerance = 2) {
    // Every channel has to be within the tolerance by itself; the default of 2 leaves room for
    // rounding when colours are blended.
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << "," << got.a
                                         << ") want (" << want.r << "," << want.g << "," << want.b << ","
                                         << want.a << ")";
}

// White whose alpha falls from 255 on the left to 0 on the right: the edge
// of an anti-aliased shape.
Texture::Ptr whiteEdge(int w, int h) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 255);
    // Only the alpha is rewritten, the colour stays white. With w = 16, column 8 gets 255 - 136 =
    // 119. `w` must be at least 2, because of the division by w - 1.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[(static_cast<std::size_t>(y) * w + x) * 4 + 3] = 255 - x * 255 / (w - 1);
    return Texture::fromPixels(px, w, h);
}

// Lets a unique_ptr give surfaces back through SDL_FreeSurface, so a test that stops at a failed
// ASSERT still frees them.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class Render : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so no test sees another's canvas or draw
    // count.
    test::SoftwareCanvas canvas{64, 64};
    Renderer& renderer() { return *canvas.renderer; }
    // The result owns the surface, and it's null if the snapshot gave none, which is why tests
    // assert on it before reading pixels.
    Surface shoot(Stage& stage) { return Surface(stage.snapshot(renderer())); }
};

TEST_F(Render, AnEdgeDrawnThroughARenderTextureLooksTheSameAsDrawnDirectly) {
    auto edge = whiteEdge(16, 4);
    Stage direct(16, 4, 0x0000FF);
    direct.addChild(std::make_shared<Image>(edge));
    Surface a = shoot(direct);

    auto rt = std::make_shared<RenderTexture>(16, 4);
    Image source(edge);
    // The edge is blended twice on this path, into the texture and then onto the stage. If the
    // texture kept its colour already multiplied by alpha, the second blend would darken the edge.
    rt->draw(source);
    Stage through(16, 4, 0x0000FF);
    through.addChild(std::make_shared<Image>(rt));
    Surface b = shoot(through);

    ASSERT_TRUE(a && b);
    for (int x = 0; x < 16; ++x) EXPECT_TRUE(near(at(b.get(), x, 2), at(a.get(), x, 2), 3)) << "x=" << x;
    // And the middle of the edge really is a blend of white and blue.
    Rgba mid = at(a.get(), 8, 2);
    // At x = 8 the alpha is 119, so red comes to about 119 over the blue stage. Blue stays full,
    // since white and the background both have 255 of it.
    EXPECT_GT(mid.r, 80);
    EXPECT_LT(mid.r, 170);
    EXPECT_GE(mid.b, 253);
}

TEST_F(Render, RenderTexturesHoldStraightAlphaAcrossRepeatedDrawing) {
    RenderTexture rt(4, 4);
    Quad q(4, 4, 0xFF0000);
    // Half alpha reads back as 128. Drawing the quad once more covers half of what was left, 0.5 +
    // 0.5 * 0.5 = 0.75, which is 191.
    q.setAlpha(0.5f);
    rt.draw(q);
    EXPECT_TRUE(near(at(rt.readPixels(), 4, 1, 1), {255, 0, 0, 128}));
    rt.draw(q);  // half over half: three quarters covered, still pure red
    EXPECT_TRUE(near(at(rt.readPixels(), 4, 1, 1), {255, 0, 0, 191}));
    // Clearing and drawing inside one bundle must take effect in the order written: a late clear
    // would leave nothing, and a lost one would add to the earlier drawing and end above 191.
    rt.drawBundled([&] {
        rt.clear();
        rt.draw(q);
        rt.draw(q);
    });
    EXPECT_TRUE(near(at(rt.readPixels(), 4, 1, 1), {255, 0, 0, 191}));
    rt.clear(0x00FF00, 1);
    EXPECT_TRUE(near(at(rt.readPixels(), 4, 3, 3), {0, 255, 0, 255}));
}

// A render texture never drawn into starts from a cleared canvas rather than
// from its (transparent) pixels: the same picture either way.
TEST_F(Render, AFreshRenderTextureDrawsLikeOneClearedFirst) {
    {
        RenderTexture used(8, 8);  // leaves a red canvas behind for the renderer to reuse
        Quad red(8, 8, 0xFF0000);
        used.draw(red);
    }
    struct Case {
        const char* what;
        std::function<std::shared_ptr<DisplayObject>()> make;
    };
    // The cases hold functions rather than objects, so each drawing is made new inside the loop.
    const Case cases[] = {
        {"half-transparent quad over part", [] {
             // Covers x from 1 to 6 and y from 2 to 5, which leaves the corner pixel (7, 7)
             // untouched.
             auto q = std::make_shared<Quad>(5, 3, 0x3366CC);
             q->setAlpha(0.5f);
             q->setPosition(1, 2);
             return q;
         }},
        {"anti-aliased edge", [] { return std::make_shared<Image>(whiteEdge(8, 8)); }},
        {"additive quad", [] {
             auto q = std::make_shared<Quad>(4, 4, 0x80FF20);
             q->setBlendMode(BlendMode::ADD);
             return q;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto object = c.make();
        RenderTexture fresh(8, 8), cleared(8, 8);
        cleared.clear(0x000000, 0);
        fresh.draw(*object);
        cleared.draw(*object);
        auto a = fresh.readPixels(), b = cleared.readPixels();
        // Compared byte for byte, without tolerance: both textures get the same drawing, so even
        // rounding has to agree.
        EXPECT_EQ(a, b);
        // None of the three drawings colours this corner: both quads end before it, and the edge's
        // alpha is 0 in its last column. Any red here would come from the texture destroyed above.
        EXPECT_TRUE(near(at(a, 8, 7, 7), {0, 0, 0, 0}, 0)) << "nothing left of an earlier canvas";
    }
}

TEST_F(Render, OpaqueTexturesAreToldFromOnesWithAnyTransparency) {
    std::vector<std::uint8_t> px(4 * 4 * 4, 255);
    auto opaque = Texture::fromPixels(px, 4, 4);
    // The index is (y * width + x) * 4, and + 3 picks the alpha.
    px[(2 * 4 + 3) * 4 + 3] = 254;  // one pixel at (3, 2) not quite opaque
    auto almost = Texture::fromPixels(px, 4, 4);
    EXPECT_TRUE(opaque->isOpaque());
    EXPECT_FALSE(almost->isOpaque());
    // Rows 0 and 1 only, so the pixel at (3, 2) lies outside. The next region spans x 2 to 4 and y
    // 1 to 3 and takes it in.
    EXPECT_TRUE(Texture::sub(almost, Rect{0, 0, 4, 2})->isOpaque()) << "a region looks at its own pixels";
    EXPECT_FALSE(Texture::sub(almost, Rect{2, 1, 2, 2})->isOpaque());
    RenderTexture drawn(4, 4);
    Quad q(4, 4, 0x102030);
    drawn.draw(q);
    // The quad covers the whole texture with full alpha. The untouched texture in the next check
    // is still transparent and so not opaque.
    EXPECT_TRUE(drawn.isOpaque());
    EXPECT_FALSE(RenderTexture(4, 4).isOpaque());
}

TEST_F(Render, RenderTextureScaleGivesMorePixelsForTheSamePoints) {
    RenderTexture rt(10, 5, 2);
    EXPECT_EQ(rt.nativeWidth(), 20);
    EXPECT_EQ(rt.nativeHeight(), 10);
    EXPECT_FLOAT_EQ(rt.width(), 10);
    Quad q(5, 5, 0xFFFFFF);
    rt.draw(q);
    auto px = rt.readPixels();
    // Rows in the read-back are 20 pixels long, the native width. The quad fills pixels 0 to 9, so
    // 9 is the last one inside and 11 is clearly outside.
    EXPECT_EQ(at(px, 20, 9, 9).a, 255);   // inside 5 points = 10 pixels
    EXPECT_EQ(at(px, 20, 11, 5).a, 0);
}

TEST_F(Render, SnapshotShowsTheStageColourMirroredImagesTintAndClipping) {
    Stage stage(40, 40, 0x0000FF);
    std::vector<std::uint8_t> two = {255, 0, 0, 255, 0, 255, 0, 255};  // red | green
    auto tex = Texture::fromPixels(two, 2, 1);
    // Without smoothing the two texels keep a hard border when stretched to 20 pixels, so the
    // samples at 5 and 15 are pure colours.
    tex->setSmoothing(TextureSmoothing::NONE);
    auto mirrored = std::make_shared<Image>(tex);
    mirrored->setWidth(20);
    mirrored->setHeight(10);
    // Setting the width to 20 made the scale 10; the negative sign turns the picture over its left
    // edge, so it would lie at -20 to 0 until it's moved.
    mirrored->setScaleX(-mirrored->scaleX());
    mirrored->setX(20);  // spans 0..20, flipped: green on the left
    stage.addChild(mirrored);

    auto tinted = std::make_shared<Image>(Texture::fromColor(10, 10, 0xFFFFFF, 0.5f));
    tinted->setColor(0x000000);  // a black silhouette keeping its alpha
    tinted->setPosition(25, 0);
    stage.addChild(tinted);

    auto clipped = std::make_shared<Sprite>();
    clipped->addChild(std::make_shared<Quad>(40, 20, 0xFFFF00));
    // The rectangle is in the sprite's own coordinates. With the sprite at y = 20 it shows x 10 to
    // 20 and y 20 to 30 of the stage.
    clipped->setClipRect(Rect{10, 0, 10, 10});
    clipped->setY(20);
    stage.addChild(clipped);

    Surface s = shoot(stage);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    EXPECT_TRUE(near(at(s.get(), 5, 5), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(s.get(), 15, 5), {255, 0, 0, 255}));
    // Black at half alpha over the blue stage leaves half the blue, about 128.
    EXPECT_TRUE(near(at(s.get(), 30, 5), {0, 0, 128, 255}, 3));
    EXPECT_TRUE(near(at(s.get(), 15, 25), {255, 255, 0, 255}));
    EXPECT_TRUE(near(at(s.get(), 5, 25), {0, 0, 255, 255}));   // left of the clip
    EXPECT_TRUE(near(at(s.get(), 15, 35), {0, 0, 255, 255}));  // below the clip
}

TEST_F(Render, ATrimmedAtlasRegionIsDrawnInsideItsFrame) {
    // 4x4 atlas: a red 2x2 block at (2,2). The region was trimmed from a 4x4
    // picture in which it sat at (1,1).
    std::vector<std::uint8_t> px(4 * 4 * 4, 0);
    // Everything outside the block stays fully transparent, so the stage shows wherever the region
    // isn't drawn.
    for (int y = 2; y < 4; ++y)
        for (int x = 2; x < 4; ++x) {
            auto* p = &px[(y * 4 + x) * 4];
            p[0] = 255, p[3] = 255;
        }
    auto atlasTex = Texture::fromPixels(px, 4, 4);
    // A frame offset of -1 means that the 4x4 frame begins one pixel left of and above the region,
    // which puts the region at (1, 1) inside it.
    TextureAtlas atlas(atlasTex, R"(<TextureAtlas imagePath="a.png">
        <SubTexture name="dot" x="2" y="2" width="2" height="2" frameX="-1" frameY="-1" frameWidth="4" frameHeight="4"/>
      </TextureAtlas>)");
    auto dot = atlas.getTexture("dot");
    ASSERT_TRUE(dot);
    auto img = std::make_shared<Image>(dot);
    EXPECT_FLOAT_EQ(img->width(), 4);  // the untrimmed size
    // At ten times the size the block covers 10 to 30 in both directions: 15 and 25 are red, while
    // 5 and 35 belong to the empty border.
    img->setScale(10);
    Stage stage(40, 40, 0x000000);
    stage.addChild(img);
    Surface s = shoot(stage);
    EXPECT_TRUE(near(at(s.get(), 5, 5), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(s.get(), 15, 15), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(s.get(), 25, 25), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(s.get(), 35, 35), {0, 0, 0, 255}));

    // Taking the texture's size again (the same size) keeps it in its frame.
    img->readjustSize();
    Surface again = shoot(stage);
    EXPECT_TRUE(near(at(again.get(), 5, 5), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(again.get(), 15, 15), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(again.get(), 35, 35), {0, 0, 0, 255}));
}

TEST_F(Render, AMirroredQuadLeavesTheLaterDrawingsSplitAsBefore) {
    // One red corner fading to black: how the quad is cut into triangles
    // shows in its colours.
    auto corner = [] {
        auto q = std::make_shared<Quad>(20, 20, 0x000000);
        q->setVertexColor(0, 0xFF0000);
        return q;
    };
    Stage fresh(20, 20);
    fresh.addChild(corner());
    Surface want = shoot(fresh);

    Stage stage(20, 20);
    auto q = corner();
    stage.addChild(q);
    // Mirrored, the quad would lie left of the stage, so it's moved by its width to cover the same
    // 20 pixels.
    q->setScaleX(-1);
    q->setX(20);
    Surface mirrored = shoot(stage);
    // Back to the plain state on the same quad, so the third picture has to match the one from a
    // stage where nothing was ever mirrored.
    q->setScaleX(1);
    q->setX(0);
    Surface got = shoot(stage);
    ASSERT_TRUE(want && mirrored && got);
    // Counts pixels that differ at all. A cut along the other diagonal changes how the red corner
    // fades, often too little to see by eye.
    int differ = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            Rgba a = at(got.get(), x, y), b = at(want.get(), x, y);
            differ += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
        }
    EXPECT_EQ(differ, 0);
    // The mirrored one is red at the right.
    EXPECT_GT(at(mirrored.get(), 19, 0).r, 200);
    EXPECT_LT(at(mirrored.get(), 0, 0).r, 50);
}

TEST_F(Render, QuadsOfOneTextureAreDrawnInOneCall) {
    auto atlasTex = Texture::fromColor(32, 32, 0xFFFFFF);
    // Two regions of one texture, used in turn below, show that batching goes by the shared
    // texture and not by the region.
    auto a = Texture::sub(atlasTex, Rect{0, 0, 16, 16});
    auto b = Texture::sub(atlasTex, Rect{16, 16, 16, 16});
    Stage stage(64, 64);
    auto group = std::make_shared<Sprite>();
    stage.addChild(group);
    for (int i = 0; i < 100; ++i) {
        auto img = std::make_shared<Image>(i % 2 ? a : b);
        img->setPosition(static_cast<float>(i % 10) * 6, static_cast<float>(i / 10) * 6);
        img->setRotation(0.1f * i);
        group->addChild(img);
    }
    // The count runs on from call to call, so it's set to zero right before the drawing that is
    // measured.
    renderer().resetDrawCalls();
    stage.renderTo(renderer());
    EXPECT_EQ(renderer().drawCalls(), 1);

    // The plain quad splits the hundred images into fifty and fifty, and the last image has its
    // own texture and blending: images, quad, images, added image make 4.
    group->addChildAt(std::make_shared<Quad>(5, 5), 50);  // plain colour cuts the batch
    auto other = std::make_shared<Image>(Texture::fromColor(4, 4, 0xFF0000));
    other->setBlendMode(BlendMode::ADD);
    group->addChild(other);
    renderer().resetDrawCalls();
    stage.renderTo(renderer());
    EXPECT_EQ(renderer().drawCalls(), 4);
}

TEST_F(Render, AChildWithoutABlendModeOfItsOwnDrawsInItsParentsNotInItsSiblings) {
    auto tex = Texture::fromColor(4, 4, 0xFFFFFF);
    Stage stage(32, 32);
    auto group = std::make_shared<Sprite>();
    stage.addChild(group);
    auto added = std::make_shared<Image>(tex);
    added->setBlendMode(BlendMode::ADD);
    auto plain = std::make_shared<Image>(tex);  // AUTO: the group's normal blending
    plain->setX(8);
    group->addChild(added);
    group->addChild(plain);
    // Both images share a texture, so only the blend mode can split them: one call added, one
    // normal.
    renderer().resetDrawCalls();
    stage.renderTo(renderer());
    EXPECT_EQ(renderer().drawCalls(), 2) << "the second picture is not drawn added";

    // The image without a mode of its own now takes ADD from the group and matches its neighbour,
    // so the two fit into one call.
    group->setBlendMode(BlendMode::ADD);
    renderer().resetDrawCalls();
    stage.renderTo(renderer());
    EXPECT_EQ(renderer().drawCalls(), 1) << "both draw in the group's added blending";
}

TEST_F(Render, AFlattenedGroupIsOneDrawingUntilSomethingInsideChanges) {
    Stage stage(40, 20, 0x000000);
    auto group = std::make_shared<Sprite>();
    auto red = std::make_shared<Image>(Texture::fromColor(10, 10, 0xFF0000));
    auto green = std::make_shared<Image>(Texture::fromColor(10, 10, 0x00FF00));
    auto plain = std::make_shared<Quad>(10, 10, 0x0000FF);
    green->setX(10);
    plain->setX(20);
    group->addChild(red);
    group->addChild(green);
    group->addChild(plain);
    group->setPosition(5, 5);
    stage.addChild(group);

    renderer().resetDrawCalls();
    stage.renderTo(renderer());
    // Two different textures and a plain quad can't share a call.
    EXPECT_EQ(renderer().drawCalls(), 3);
    group->flatten();
    stage.renderTo(renderer());  // builds the picture
    renderer().resetDrawCalls();
    // Only the second drawing after flatten is counted, as the first one also pays for building
    // the picture.
    stage.renderTo(renderer());
    EXPECT_EQ(renderer().drawCalls(), 1);
    Surface s1 = shoot(stage);
    // The group stands at (5, 5), so red spans x 5 to 15 and blue 25 to 35.
    EXPECT_TRUE(near(at(s1.get(), 10, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(s1.get(), 30, 10), {0, 0, 255, 255}));

    plain->setColor(0xFFFFFF);  // a change inside shows up
    group->setX(6);             // moving the group needs no new picture
    Surface s2 = shoot(stage);
    // One pixel further right, the recoloured quad spans 26 to 36 and red 6 to 16.
    EXPECT_TRUE(near(at(s2.get(), 31, 10), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(s2.get(), 8, 10), {255, 0, 0, 255}));
    group->unflatten();
    renderer().resetDrawCalls();
    stage.renderTo(renderer());
    EXPECT_EQ(renderer().drawCalls(), 3);
}

TEST_F(Render, TexturesComeBackAfterTheRenderTargetsAreLost) {
    auto rt = std::make_shared<RenderTexture>(8, 8);
    Quad q(8, 8, 0x00FF00);
    rt->draw(q);
    Stage stage(16, 8, 0x000000);
    auto picture = std::make_shared<Image>(Texture::fromColor(8, 8, 0xFF0000));
    auto drawn = std::make_shared<Image>(rt);
    drawn->setX(8);
    stage.addChild(picture);
    stage.addChild(drawn);
    // Drawing once before the loss makes sure that the textures are in use by the renderer when
    // restoreAll runs.
    Surface before = shoot(stage);
    Texture::restoreAll();
    Surface after = shoot(stage);
    // The left half comes from a plain coloured texture, the right half from a render texture,
    // whose content exists only because it was drawn.
    EXPECT_TRUE(near(at(after.get(), 4, 4), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(after.get(), 12, 4), {0, 255, 0, 255}));
    rt->draw(q);  // drawing goes on after the loss, on a rebuilt canvas
    EXPECT_TRUE(near(at(rt->readPixels(), 8, 4, 4), {0, 255, 0, 255}));
}

// A 4 x 2 picture, red on the left and half-transparent blue on the right,
// in ARGB8888 (decoders may give any format).
SDL_Surface* redBluePicture() {
    // Each call makes a new surface. SDL_FillRect writes the value as it is, without blending, so
    // the alpha of 128 lands in the pixels unchanged.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect left{0, 0, 2, 2}, right{2, 0, 2, 2};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 128));
    return s;
}

TEST_F(Render, DecodedPicturesLiveInTheirUploadAndAreDecodedAgainForReadBacksAndLostDevices) {
    // Counts every run of the decoder: one when the texture is made, one for each of the two
    // read-backs and one for restoreAll, 4 in the end.
    int decodes = 0;
    auto texture = Texture::fromDecoder("red and blue", [&] {
        ++decodes;
        return redBluePicture();
    });
    ASSERT_TRUE(texture);
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(texture->heldPixelBytes(), 0u) << "uploaded at once, no copy kept";

    auto px = texture->readPixels();
    ASSERT_EQ(px.size(), 4u * 2 * 4);
    EXPECT_TRUE(near(at(px, 4, 0, 1), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(near(at(px, 4, 3, 1), {0, 0, 255, 128}, 0));
    // Reading a region also costs a full decode, yet gives only the region's 2x2 pixels.
    auto right = Texture::sub(texture, Rect{2, 0, 2, 2})->readPixels();
    ASSERT_EQ(right.size(), 2u * 2 * 4);
    EXPECT_TRUE(near(at(right, 2, 0, 0), {0, 0, 255, 128}, 0));
    EXPECT_EQ(decodes, 3);
    EXPECT_EQ(texture->heldPixelBytes(), 0u) << "a read-back keeps nothing";

    Stage stage(4, 2, 0x000000);
    stage.addChild(std::make_shared<Image>(texture));
    Surface before = shoot(stage);
    Texture::restoreAll();
    Surface after = shoot(stage);
    // One more than before: the two snapshots themselves decode nothing.
    EXPECT_EQ(decodes, 4);
    for (Surface* s : {&before, &after}) {
        EXPECT_TRUE(near(at(s->get(), 1, 1), {255, 0, 0, 255}));
        // Blue at alpha 128 over black gives 128, and the snapshot itself is opaque.
        EXPECT_TRUE(near(at(s->get(), 3, 1), {0, 0, 128, 255}));
    }
    EXPECT_EQ(texture->heldPixelBytes(), 0u);
}

TEST_F(Render, PictureFilesAreReadAgainAndAChangedPictureIsRefused) {
    test::TempDir dir;
    auto path = (dir.path() / "picture.png").string();
    SDL_Surface* picture = redBluePicture();
    ASSERT_EQ(IMG_SavePNG(picture, path.c_str()), 0);
    SDL_FreeSurface(picture);
    auto texture = Texture::fromFile(path);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->heldPixelBytes(), 0u);
    // Nothing is held in memory, so these pixels can only come from reading the file again.
    EXPECT_TRUE(near(at(texture->readPixels(), 4, 2, 0), {0, 0, 255, 128}, 0));

    // Replaced by a picture of another size: refused, transparent, no crash.
    SDL_Surface* bigger = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SavePNG(bigger, path.c_str()), 0);
    SDL_FreeSurface(bigger);
    auto px = texture->readPixels();
    // The result keeps the size the texture was made with, 4x2, whatever the file now holds.
    ASSERT_EQ(px.size(), 4u * 2 * 4);
    EXPECT_TRUE(near(at(px, 4, 0, 0), {0, 0, 0, 0}, 0));
}

TEST(DecodedPictureWithoutRenderer, KeepsItsPixelsUntilTheFirstUpload) {
    { test::SoftwareCanvas gone(1, 1); }  // leaves no current renderer behind
    ASSERT_EQ(Renderer::current(), nullptr);
    // With no renderer there is nowhere to upload to, so all 4 * 2 * 4 = 32 bytes stay with the
    // texture.
    auto texture = Texture::fromDecoder("red and blue", redBluePicture);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->heldPixelBytes(), 4u * 2 * 4);
    test::SoftwareCanvas canvas(4, 2);
    Image image(texture);
    // The first drawing uploads the pixels, after which the texture lets go of its own copy.
    canvas.draw(image);
    EXPECT_EQ(canvas.rgb(0, 0), 0xFF0000u);
    EXPECT_EQ(texture->heldPixelBytes(), 0u);
    // A decoder that returns null gives no texture at all, so callers have to check for null.
    EXPECT_EQ(Texture::fromDecoder("nothing", [] { return static_cast<SDL_Surface*>(nullptr); }), nullptr);
}

TEST_F(Render, ASceneLooksRightAsAPicture) {
    // Written to the build folder for people to look at.
    Stage stage(64, 64, 0x202848);
    for (int i = 0; i < 6; ++i) {
        auto ray = std::make_shared<Quad>(4, 28, 0xFFE060);
        // Corners 0 and 1 are the far end of the ray. The pivot sits in the middle of the opposite
        // end, and all six rays are placed by it on the stage's centre, 60 degrees apart.
        ray->setVertexAlpha(0, 0);
        ray->setVertexAlpha(1, 0);
        ray->setPivot(2, 28);
        ray->setPosition(32, 32);
        ray->setRotation(i * 3.14159f / 3);
        stage.addChild(ray);
    }
    auto edge = std::make_shared<Image>(whiteEdge(16, 16));
    edge->setPosition(4, 44);
    stage.addChild(edge);
    Surface s = shoot(stage);
    ASSERT_TRUE(s);
    auto path = test::binaryDir() / "display-scene.png";
    EXPECT_EQ(IMG_SavePNG(s.get(), path.string().c_str()), 0);
    // The first ray points straight up from y = 32 to y = 4. At 29 it's about nine tenths opaque
    // and near its full red; at 7 it's about one tenth and close to the dark background.
    Rgba base = at(s.get(), 32, 29), tip = at(s.get(), 32, 7);  // rays fade towards their tips
    EXPECT_GT(base.r, 200);
    EXPECT_LT(tip.r, 110);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

TEST_F(Render, BlendModesCombineWithWhatLiesBeneath) {
    // The background is 128 in each channel. Half red gives (255 + 128) / 2 = 191 and 128 / 2 =
    // 64; ADD gives 64 + 128 = 192; MULTIPLY keeps 128 where red is full and 0 elsewhere.
    struct Case {
        BlendMode mode;
        std::uint32_t top;
        float alpha;
        Rgba expected;  // over a 0x808080 background
    } cases[] = {
        {BlendMode::NORMAL, 0xFF0000, 1, {255, 0, 0, 255}},
        {BlendMode::NORMAL, 0xFF0000, 0.5f, {191, 64, 64, 255}},
        {BlendMode::AUTO, 0xFF0000, 1, {255, 0, 0, 255}},
        {BlendMode::ADD, 0x400000, 1, {192, 128, 128, 255}},
        {BlendMode::MULTIPLY, 0xFF0000, 1, {128, 0, 0, 255}},
        {BlendMode::SCREEN, 0xFF0000, 1, {255, 0, 0, 255}},  // drawn directly: as normal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Stage stage(8, 8, 0x808080);
        auto top = std::make_shared<Image>(Texture::fromColor(8, 8, c.top));
        top->setBlendMode(c.mode);
        top->setAlpha(c.alpha);
        stage.addChild(top);
        Surface s = shoot(stage);
        EXPECT_TRUE(near(at(s.get(), 4, 4), c.expected, 3));
    }
}

TEST(RenderWithoutRenderer, RenderTexturesStayEmptyAndBrokenPicturesGiveNoTexture) {
    RenderTexture rt(4, 4);  // no renderer made in this test
    // Checked only if no renderer is current, since with one the quad would be drawn and the alpha
    // would not be 0.
    if (!Renderer::current()) {
        Quad q(4, 4, 0xFF0000);
        rt.draw(q);
        EXPECT_EQ(rt.readPixels()[3], 0);
    }
    EXPECT_EQ(Texture::fromFile("/nonexistent/picture.png"), nullptr);
    test::TempDir dir;
    auto bad = dir.path() / "bad.png";
    {
        std::FILE* f = std::fopen(bad.string().c_str(), "wb");
        std::fputs("not a picture", f);
        std::fclose(f);
    }
    EXPECT_EQ(Texture::fromFile(bad.string()), nullptr);
    // A 4x4 picture needs 64 bytes; with only 10 the texture is refused instead of being read past
    // the end.
    EXPECT_EQ(Texture::fromPixels(std::vector<std::uint8_t>(10), 4, 4), nullptr);
    EXPECT_EQ(Texture::sub(nullptr, Rect{0, 0, 1, 1}), nullptr);
    Image empty(nullptr);  // shows nothing, breaks nothing
    EXPECT_EQ(empty.width(), 0);
}

}  // namespace
}  // namespace zt
