// The built atlases hold every listed texture, at 1x and exactly twice that at 2x.
#include <gtest/gtest.h>

#include <set>

#include "BuiltAtlases.h"

namespace zt::test {
namespace {

// The list and both atlas sets are loaded once and shared by the tests, which only read them.
// Pages decoded by one test stay cached in the shared objects for the next.
class AtlasContents : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        listed = new std::vector<ListedTexture>(readPictureList("textures.txt"));
        at1 = new BuiltAtlases(1);
        at2 = new BuiltAtlases(2);
    }
    static void TearDownTestSuite() {
        delete listed;
        delete at1;
        delete at2;
    }
    static std::vector<ListedTexture>* listed;
    static BuiltAtlases* at1;
    static BuiltAtlases* at2;
};
// Static members need a definition outside the class; they stay null until SetUpTestSuite runs.
std::vector<ListedTexture>* AtlasContents::listed;
BuiltAtlases* AtlasContents::at1;
BuiltAtlases* AtlasContents::at2;

TEST_F(AtlasContents, ListNamesEachTextureOnceInOneOfTheThreeAtlases) {
    ASSERT_FALSE(listed->empty());
    std::set<std::string> seen;
    for (const auto& t : *listed) {
        // insert() reports false in second when the name is already there.
        EXPECT_TRUE(seen.insert(t.name).second) << t.name << " listed twice";
        EXPECT_TRUE(t.atlas == "main1" || t.atlas == "main2" || t.atlas == "intro") << t.name << " in " << t.atlas;
    }
    // Each nine-slice skin is complete: the game builds all six pieces by name.
    for (const char* skin : {"fbLoginBtn", "redBtn1", "fbBorder1"})
        for (const char* piece : {"_topLeftCorner", "_bottomLeftCorner", "_vStretcher", "_hStretcherTop",
                                  "_hStretcherMid", "_hStretcherBottom"})
            EXPECT_TRUE(seen.count(std::string(skin) + piece)) << skin << piece;
}

// Works from the list towards the atlases, then compares totals to cover the other direction.
TEST_F(AtlasContents, EveryListedTextureIsInItsAtlasAtBothScalesAnd2xIsTwice1x) {
    for (const auto& t : *listed) {
        const AtlasRegion* a = at1->find(t.name);
        const AtlasRegion* b = at2->find(t.name);
        // Fatal, because the pointers are dereferenced just below.
        ASSERT_TRUE(a) << t.name << " missing at 1x";
        ASSERT_TRUE(b) << t.name << " missing at 2x";
        EXPECT_EQ(a->atlas, t.atlas) << t.name;
        EXPECT_EQ(b->atlas, t.atlas) << t.name;
        EXPECT_GT(a->width, 0) << t.name;
        EXPECT_GT(a->height, 0) << t.name;
        EXPECT_EQ(b->width, 2 * a->width) << t.name;
        EXPECT_EQ(b->height, 2 * a->height) << t.name;
    }
    // Once each listed name has been found and names are unique, equal counts mean that nothing
    // extra was packed.
    EXPECT_EQ(at1->regions().size(), listed->size()) << "the atlases hold textures that are not listed";
    // The region map keeps one entry per name, so a repeated name would not alter its size; it is
    // recorded in this separate list instead.
    EXPECT_TRUE(at1->duplicates.empty());
    EXPECT_TRUE(at2->duplicates.empty());
}

TEST_F(AtlasContents, IntroAtlasHoldsExactlyTheSevenPages) {
    for (const BuiltAtlases* at : {at1, at2}) {
        std::set<std::string> intro;
        for (const auto& [name, r] : at->regions())
            if (r.atlas == "intro") intro.insert(name);
        // Comparing whole sets catches both a missing page and an unexpected one.
        EXPECT_EQ(intro, (std::set<std::string>{"intro1", "intro2", "intro3", "intro4", "intro5", "intro6", "intro7"}))
            << "at " << at->scale() << "x";
    }
}

TEST_F(AtlasContents, PagesFitTheSizeLimitAndRegionsNeitherLeaveNorOverlap) {
    for (const BuiltAtlases* at : {at1, at2}) {
        for (const auto& atlas : at->atlasNames()) {
            const RgbaImage& page = at->page(atlas);
            ASSERT_TRUE(page.loaded()) << atlas;
            EXPECT_LE(page.width, 2048);
            EXPECT_LE(page.height, 2048);
            // Runs in the second pass only, setting each 2x page against its 1x counterpart.
            if (at == at2) {
                EXPECT_EQ(page.width, 2 * at1->page(atlas).width) << atlas;
                EXPECT_EQ(page.height, 2 * at1->page(atlas).height) << atlas;
            }
            std::vector<const AtlasRegion*> regs;
            for (const auto& [name, r] : at->regions())
                if (r.atlas == atlas) regs.push_back(&r);
            // Padding is in pixels: 1 at 1x and 2 at 2x.
            const int pad = at->scale();  // one point of padding around each
            for (size_t i = 0; i < regs.size(); ++i) {
                const AtlasRegion& r = *regs[i];
                // The padding must fit on the page too, so a region may not start at 0 nor end at
                // the page edge.
                EXPECT_GE(r.x, pad);
                EXPECT_GE(r.y, pad);
                EXPECT_LE(r.x + r.width + pad, page.width);
                EXPECT_LE(r.y + r.height + pad, page.height);
                // Starting at i + 1 tests each pair once.
                for (size_t j = i + 1; j < regs.size(); ++j) {
                    const AtlasRegion& o = *regs[j];
                    // Each region has its own padding, so neighbours need twice that between them
                    // on at least one axis. At 2x a region at x = 2 with width 10 ends at 12, and
                    // one to its right must start at 16 or later.
                    const bool apart = r.x + r.width + 2 * pad <= o.x || o.x + o.width + 2 * pad <= r.x ||
                                       r.y + r.height + 2 * pad <= o.y || o.y + o.height + 2 * pad <= r.y;
                    EXPECT_TRUE(apart) << atlas << ": regions touch at " << r.x << "," << r.y;
                }
            }
        }
    }
}

// Repeated edges keep texture filtering at a region's border from blending in a neighbour's
// pixels.
TEST_F(AtlasContents, PaddingAroundEachRegionRepeatsItsEdgePixels) {
    for (const BuiltAtlases* at : {at1, at2}) {
        const int pad = at->scale();
        for (const auto& [name, r] : at->regions()) {
            const RgbaImage& page = at->page(r.atlas);
            ASSERT_TRUE(page.loaded());
            // Mismatches are counted so that a bad region gives one failure, not one per pixel.
            int bad = 0;
            for (int y = r.y; y < r.y + r.height; ++y)
                for (int k = 1; k <= pad; ++k) {
                    // Left and right sides, row by row. at() does no bounds check, so these reads
                    // rely on the margin that the test above requires.
                    bad += page.at(r.x - k, y) != page.at(r.x, y);
                    bad += page.at(r.x + r.width - 1 + k, y) != page.at(r.x + r.width - 1, y);
                }
            for (int x = r.x; x < r.x + r.width; ++x)
                for (int k = 1; k <= pad; ++k) {
                    // Top and bottom sides, column by column; the corner pixels of the padding are
                    // not compared.
                    bad += page.at(x, r.y - k) != page.at(x, r.y);
                    bad += page.at(x, r.y + r.height - 1 + k) != page.at(x, r.y + r.height - 1);
                }
            EXPECT_EQ(bad, 0) << name << " at " << at->scale() << "x";
        }
    }
}

}  // namespace
}  // namespace zt::test
