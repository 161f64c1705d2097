// The fade strips over a scroll list's edges: each reaches a pixel past the
// list's end (the list's clip and a strip's edge round to pixels differently,
// which left a line of a row showing beyond the strip), fades towards the
// list, and a missing texture gives no strip.
#include "components/other/FadeStrips.h"
#include "game/ui/tilesAndBarsFixture.h"

namespace zt::game::test {
namespace {

class FadeStripsTest : public TilesAndBarsFixture {};

TEST_F(FadeStripsTest, EachStripReachesAPixelPastItsListEdgeAndFadesTowardsTheList) {
    const auto tex = zt::Texture::fromColor(200, 20, 0x223344);
    struct Case {
        float height;  // 0: the texture's own height
        float topTo, bottomFrom;
    };
    for (const Case c : {Case{15, 115, 385}, Case{0, 120, 380}}) {
        FadeStrips strips(tex, tex, zt::Rect{10, 100, 200, 300}, c.height);
        ASSERT_TRUE(strips.top() && strips.bottom());
        EXPECT_FLOAT_EQ(strips.top()->x(), 10);
        EXPECT_FLOAT_EQ(strips.top()->width(), 200);
        EXPECT_FLOAT_EQ(strips.top()->y(), 99) << c.height;
        EXPECT_FLOAT_EQ(strips.top()->y() + strips.top()->height(), c.topTo) << c.height;
        EXPECT_FLOAT_EQ(strips.bottom()->y(), c.bottomFrom) << c.height;
        EXPECT_FLOAT_EQ(strips.bottom()->y() + strips.bottom()->height(), 401) << c.height;
        EXPECT_FALSE(strips.top()->touchable());
        EXPECT_FLOAT_EQ(strips.top()->vertexAlpha(0), 1) << "opaque at the outer edge";
        EXPECT_FLOAT_EQ(strips.top()->vertexAlpha(2), 0);
        EXPECT_FLOAT_EQ(strips.bottom()->vertexAlpha(0), 0);
        EXPECT_FLOAT_EQ(strips.bottom()->vertexAlpha(2), 1);
    }
    FadeStrips bare(nullptr, tex, zt::Rect{0, 0, 200, 300});
    EXPECT_FALSE(bare.top());
    ASSERT_TRUE(bare.bottom());
    bare.update(40, 100);
    EXPECT_TRUE(bare.bottom()->visible());
}

}  // namespace
}  // namespace zt::game::test
