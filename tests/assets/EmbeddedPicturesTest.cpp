// The pictures compiled into the program are written, each in the shape its
// screens need.
#include <gtest/gtest.h>

#include <set>

#include "BuiltAtlases.h"
#include "support/TestSupport.h"

namespace zt::test {
namespace {

// Loads the packaged PNGs of the embedded pictures and checks their sizes, proportions and pixels.
// Pixels are 32-bit values with alpha in the top byte, which is why the tests shift by 24 to read
// it. Loading is asserted before any pixel is used, so a missing picture stops the test with its
// name.
RgbaImage embedded(const std::string& name) { return loadPng(assetsDir() / "embedded" / (name + ".png")); }

TEST(EmbeddedPictures, EveryListedPictureIsWrittenAndRanksAreSquareAndDistinct) {
    const auto list = readPictureList("embedded.txt");
    // The list's length is fixed here, so adding or removing a picture means changing this number
    // too.
    ASSERT_EQ(list.size(), 41u);
    std::set<std::vector<uint32_t>> ranks;
    for (const auto& e : list) {
        const RgbaImage img = embedded(e.name);
        ASSERT_TRUE(img.loaded()) << e.name;
        if (e.name.rfind("rankIcon_", 0) == 0 || e.name == "scoreIcon") {
            EXPECT_EQ(img.width, img.height) << e.name;
            EXPECT_GE(img.width, 200) << e.name << " must stay sharp at 100 units on 2x screens";
        }
        // The set keeps one copy of equal pixel data, so two ranks sharing a picture would leave
        // fewer than 36 entries.
        if (e.name.rfind("rankIcon_", 0) == 0) ranks.insert(img.px);
    }
    EXPECT_EQ(ranks.size(), 36u) << "each rank has its own badge";
}

TEST(EmbeddedPictures, WideLogosHaveTheProportionsTheirBandsNeed) {
    struct Case {
        const char* name;
        int minWidth;
        double minAspect;
    };
    for (const Case& c : {Case{"ZTLogo", 1640, 6.0}, Case{"KestovarLogo", 400, 4.5}, Case{"PivloLogo", 400, 5.7}}) {
        const RgbaImage img = embedded(c.name);
        ASSERT_TRUE(img.loaded()) << c.name;
        EXPECT_GE(img.width, c.minWidth) << c.name;
        // Multiplying the height avoids integer division. With a least aspect of 5.7, a picture
        // 400 wide may be at most 70 high.
        EXPECT_GE(img.width, c.minAspect * img.height) << c.name;
    }
}

TEST(EmbeddedPictures, MakerLogoCarriesItsShapeInAlpha) {
    // On the loading screen it is drawn black on white: only alpha shows.
    const RgbaImage img = embedded("PivloLogo");
    ASSERT_TRUE(img.loaded());
    size_t clear = 0, solid = 0;
    for (uint32_t p : img.px) {
        // Partly transparent edge pixels count as neither clear nor solid.
        clear += (p >> 24) == 0;
        solid += (p >> 24) == 255;
    }
    EXPECT_GT(solid, img.px.size() / 10);
    EXPECT_GT(clear, img.px.size() / 3);
}

TEST(EmbeddedPictures, StageLightsTopAndBottomRowsAreConstantDownEachColumn) {
    // The game stretches the top and bottom rows to fill the stage above and below.
    const RgbaImage img = embedded("LightsBG");
    ASSERT_TRUE(img.loaded());
    EXPECT_GE(img.width, 2048);
    // Rows 1 to 11 from each edge are compared with the outermost row, column by column;
    // neighbouring columns may differ.
    const int band = 12;
    for (int x = 0; x < img.width; ++x)
        for (int k = 1; k < band; ++k) {
            ASSERT_EQ(img.at(x, k), img.at(x, 0)) << "top, column " << x;
            ASSERT_EQ(img.at(x, img.height - 1 - k), img.at(x, img.height - 1)) << "bottom, column " << x;
        }
    for (uint32_t p : img.px) ASSERT_EQ(p >> 24, 255u) << "the background is opaque";
}

}  // namespace
}  // namespace zt::test
