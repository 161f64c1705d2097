#include <gtest/gtest.h>

#include "../effects/SoftwareCanvas.h"
#include "platform/controls/TiledImage.h"

namespace zt {
namespace {

// A 4 x 4 texture: red left half, green right half.
Texture::Ptr halves() {
    auto px = test::solidPixels(4, 4, 0xFF0000);
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 4; ++x) {
            auto* p = &px[(y * 4 + x) * 4];
            p[0] = 0, p[1] = 0xFF, p[2] = 0;
        }
    auto t = Texture::fromPixels(px, 4, 4);
    t->setSmoothing(TextureSmoothing::NONE);
    return t;
}

TEST(TiledImage, RepeatsTheTextureAndCutsTheLastTiles) {
    // Tiles of 8 x 8 (twice the texture) over 20 x 12: three across, the
    // last cut to 4 (red only), two down, the last cut to 4.
    test::SoftwareCanvas canvas(24, 16);
    TiledImage tiles(halves(), 20, 12, 2);
    tiles.setSmoothing(TextureSmoothing::NONE);
    EXPECT_EQ(tiles.columns(), 3);
    EXPECT_EQ(tiles.rows(), 2);
    canvas.renderer->resetDrawCalls();
    canvas.draw(tiles);
    EXPECT_EQ(canvas.renderer->drawCalls(), 1);
    struct Probe {
        int x;
        std::uint32_t rgb;
    } probes[] = {{1, 0xFF0000}, {6, 0x00FF00}, {9, 0xFF0000}, {14, 0x00FF00}, {17, 0xFF0000}, {19, 0xFF0000},
                  {21, 0}};
    for (int y : {1, 6, 10})
        for (const auto& p : probes) EXPECT_EQ(canvas.rgb(p.x, y), p.rgb) << p.x << "," << y;
    EXPECT_EQ(canvas.rgb(5, 13), 0u);  // cut at the bottom
}

TEST(TiledImage, TilesGrowWithTheTileScale) {
    // The panel pattern: tiles k times the texture's size, one across.
    test::SoftwareCanvas canvas(20, 30);
    TiledImage tiles(halves(), 12, 24, 3);
    tiles.setSmoothing(TextureSmoothing::NONE);
    EXPECT_EQ(tiles.columns(), 1);
    EXPECT_EQ(tiles.rows(), 2);
    canvas.draw(tiles);
    EXPECT_EQ(canvas.rgb(2, 18), 0xFF0000u);
    EXPECT_EQ(canvas.rgb(9, 18), 0x00FF00u);
    EXPECT_EQ(canvas.rgb(9, 26), 0u);
    EXPECT_FLOAT_EQ(tiles.width(), 12);
    EXPECT_FLOAT_EQ(tiles.height(), 24);
}

TEST(TiledImage, WithoutATextureOrSizeItDrawsNothing) {
    test::SoftwareCanvas canvas(10, 10);
    TiledImage none(nullptr, 10, 10);
    TiledImage flat(halves(), 0, 10, -2);
    EXPECT_EQ(none.columns(), 0);
    EXPECT_FLOAT_EQ(flat.tileScale(), 1);
    canvas.draw(none);
    canvas.draw(flat);
    EXPECT_EQ(canvas.rgb(5, 5), 0u);
}

}  // namespace
}  // namespace zt
