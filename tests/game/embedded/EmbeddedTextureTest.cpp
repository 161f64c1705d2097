// Pictures the program carries are held once, in their upload: read-backs
// and a lost device decode the embedded bytes again.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "embedded/EmbeddedPictures.h"
#include "platform/display/Image.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"

namespace zt::game::test {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Rows lie `pitch` bytes apart, which may be more than the width times four. The step of four
// bytes holds only for 32-bit surfaces: with a pitch of 64, the pixel at x 2, y 1 starts at byte
// 72.
const std::uint8_t* pixel(SDL_Surface* s, int x, int y) {
    return static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

TEST(EmbeddedTexture, HoldsNoCopyAndGivesTheSamePixelsToReadBacksAndAfterALostDevice) {
    const std::string name = "scoreIcon";  // a picture with transparent and opaque parts
    Surface want(EmbeddedPictures::surface(name));
    ASSERT_TRUE(want);
    const int w = want->w, h = want->h;
    // The software renderer draws into this surface, so it is declared first and thus outlives the
    // renderer.
    Surface target(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    zt::Renderer renderer(SDL_CreateSoftwareRenderer(target.get()), true);
    renderer.makeCurrent();

    auto texture = EmbeddedPictures::texture(name);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->heldPixelBytes(), 0u);
    auto px = texture->readPixels();
    ASSERT_EQ(px.size(), std::size_t(w) * h * 4);
    // The read-back is packed without gaps while a surface row may be padded, so the rows are
    // compared one at a time.
    for (int y = 0; y < h; ++y)
        ASSERT_EQ(std::memcmp(&px[std::size_t(y) * w * 4], pixel(want.get(), 0, y), std::size_t(w) * 4), 0)
            << "row " << y;

    zt::Stage stage(float(w), float(h), 0x000000);
    stage.addChild(std::make_shared<zt::Image>(texture));
    Surface before(stage.snapshot(renderer));
    // Stands in for the lost device. The texture holds no pixels of its own, so the second
    // snapshot can match only if the embedded bytes are decoded again.
    zt::Texture::restoreAll();
    Surface after(stage.snapshot(renderer));
    ASSERT_TRUE(before && after);
    // Counts the sampled pixels of full alpha. In a picture that was transparent throughout, every
    // expected value would be 0 and a blank stage would pass.
    int opaque = 0;
    for (int y = 0; y < h; y += 7)
        for (int x = 0; x < w; x += 7) {
            const std::uint8_t* src = pixel(want.get(), x, y);
            opaque += src[3] == 255;
            for (int c = 0; c < 3; ++c) {
                // A channel of 200 at alpha 128 gives 200 * 128 / 255 = 100. The tolerance of 2
                // leaves room for the renderer's rounding.
                int expected = src[c] * src[3] / 255;  // over black
                ASSERT_NEAR(pixel(before.get(), x, y)[c], expected, 2) << x << "," << y;
                ASSERT_NEAR(pixel(after.get(), x, y)[c], expected, 2) << x << "," << y << " after the reset";
            }
        }
    EXPECT_GT(opaque, 0);
    EXPECT_EQ(texture->heldPixelBytes(), 0u);
    EXPECT_EQ(EmbeddedPictures::texture("no such picture"), nullptr);
}

TEST(EmbeddedTexture, AHandedOverTextureIsGivenOutOnceAndADecodedSurfaceIsTakenOver) {
    const std::string name = "scoreIcon";
    Surface want(EmbeddedPictures::surface(name));
    ASSERT_TRUE(want);
    Surface target(SDL_CreateRGBSurfaceWithFormat(0, want->w, want->h, 32, SDL_PIXELFORMAT_RGBA32));
    zt::Renderer renderer(SDL_CreateSoftwareRenderer(target.get()), true);
    renderer.makeCurrent();

    // Made from a surface decoded by its caller: the texture frees it, and a
    // read-back decodes the bytes again.
    auto shown = EmbeddedPictures::texture(name, EmbeddedPictures::surface(name));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->heldPixelBytes(), 0u);
    auto px = shown->readPixels();
    ASSERT_EQ(px.size(), std::size_t(want->w) * want->h * 4);
    // Only the first row is compared, so padding between the rows cannot matter.
    EXPECT_EQ(std::memcmp(px.data(), pixel(want.get(), 0, 0), std::size_t(want->w) * 4), 0);

    EmbeddedPictures::handOver(name, shown);
    // Asked for before the use at the default scale, to show that a request that does not fit
    // leaves the handed-over texture in place for the next one.
    auto otherScale = EmbeddedPictures::texture(name, 2);
    ASSERT_TRUE(otherScale);
    EXPECT_NE(otherScale, shown) << "a use at another scale does not take it";
    EXPECT_EQ(EmbeddedPictures::texture(name), shown) << "the next use takes the one handed over";
    auto again = EmbeddedPictures::texture(name);
    ASSERT_TRUE(again);
    EXPECT_NE(again, shown) << "given out once only";

    // Moving `again` away gives up the test's own reference, so the weak pointer expires only if
    // dropHandOvers() releases the last one.
    std::weak_ptr<zt::Texture> kept = again;
    EmbeddedPictures::handOver(name, std::move(again));
    EmbeddedPictures::dropHandOvers();
    EXPECT_TRUE(kept.expired()) << "one not taken is let go";

    EXPECT_EQ(EmbeddedPictures::texture("no such picture", EmbeddedPictures::surface(name)), nullptr);
}

}  // namespace
}  // namespace zt::game::test
