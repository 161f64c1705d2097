// The framed panels.
#include <gtest/gtest.h>

#include "components/panels/Panel1.h"
#include "components/panels/Panel2.h"
#include "support/SeamChecks.h"
#include "support/StageChecks.h"
#include "topbarStageFixture.h"

using namespace zt::game;

namespace {

// Checks how the framed panels work out fill, content area, corners and edges from their size and
// the corner art. This helper makes an opaque white texture, which the fixture registers under
// both corner names, so the expected numbers rest on a known 41 x 41 corner. The last test leaves
// the fixture out and draws both panels with the packaged art.
zt::Texture::Ptr solid(int w, int h) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 255);
    return zt::Texture::fromPixels(px, w, h, 1);
}

struct PanelsFixture : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(ui.ok());
        // A 41 x 41 corner for the layout numbers.
        ui.assets().addTexture("popupCorner", solid(41, 41));
        ui.assets().addTexture("popupCorner2", solid(41, 41));
    }
    zt::test::UiStage ui{480, 320};
};

}  // namespace

TEST_F(PanelsFixture, TheFillStartsInsideTheFrameAndContentIsTheFillLessTwoAndAHalfPercent) {
    Panel1 p1(300, 200);
    EXPECT_FLOAT_EQ(p1.fill()->x(), 11);
    EXPECT_FLOAT_EQ(p1.fill()->y(), 11);
    EXPECT_NEAR(p1.fill()->width(), 277.6f, 1e-3);
    // The margin is taken from the fill and not from the panel: 0.025 * 277.6 = 6.94, so the
    // content starts at 17.94.
    EXPECT_NEAR(p1.contentBounds().x, 11 + 0.025f * 277.6f, 1e-3);
    EXPECT_NEAR(p1.pattern()->width(), p1.fill()->width(), 1e-3);

    Panel2 p2(300, 200);
    EXPECT_FLOAT_EQ(p2.fill()->x(), 8.5f);
    EXPECT_FLOAT_EQ(p2.fill()->y(), 8.5f);
    // The fill is 300 - 16 = 284 wide and runs from 8.5 to 292.5.
    EXPECT_NEAR(p2.fill()->width(), 300 - 16, 1e-3);
    // This panel has no pattern, and the getter returns null for it.
    EXPECT_EQ(p2.pattern(), nullptr);
}

TEST_F(PanelsFixture, CornersAndEdgesCloseTheFrame) {
    Panel1 p(300, 200);
    // Corners count clockwise from the top left and edges clockwise from the top, so corner 1
    // touches the right border and corner 2 the bottom.
    EXPECT_FLOAT_EQ(p.corner(1)->x() + p.corner(1)->width(), 300);
    EXPECT_FLOAT_EQ(p.corner(2)->y() + p.corner(2)->height(), 200);
    // Each edge reaches a pixel under the corners it joins.
    EXPECT_FLOAT_EQ(p.edge(0)->x(), 39);
    // Each corner takes 40 of the length: 300 - 80 = 220, plus one pixel under either corner,
    // makes 222, from 39 to 261.
    EXPECT_FLOAT_EQ(p.edge(0)->width(), 300 - 80 + 2);
    EXPECT_FLOAT_EQ(p.edge(1)->height(), 200 - 80 + 2);
    using zt::test::joinedX;
    using zt::test::joinedY;
    EXPECT_TRUE(joinedX(p.corner(0), p.edge(0)));
    EXPECT_TRUE(joinedX(p.edge(0), p.corner(1)));
    EXPECT_TRUE(joinedX(p.edge(2), p.corner(2)));
    EXPECT_TRUE(joinedY(p.corner(0), p.edge(3)));
    EXPECT_TRUE(joinedY(p.edge(1), p.corner(2)));
    // At a fractional size and place every edge still lies on a whole pixel.
    Panel1 odd(301.7f, 187.3f);
    EXPECT_TRUE(joinedX(odd.edge(0), odd.corner(1)));
    EXPECT_TRUE(joinedY(odd.edge(1), odd.corner(2)));
    // The far corner is rounded to a whole pixel: 301.7 becomes 302.
    EXPECT_FLOAT_EQ(odd.corner(2)->getBounds(&odd).right(), 302);
    // A panel exactly two corners in size: the corners meet, no edge shows.
    Panel1 small(80, 80);
    // 80 - 2 * 40 leaves no length for an edge, so the edges are hidden and not drawn with just
    // their overlap.
    EXPECT_FALSE(small.edge(0)->visible());
    EXPECT_FALSE(small.edge(3)->visible());
    EXPECT_FLOAT_EQ(small.corner(1)->x(), 40);
}

TEST_F(PanelsFixture, ContentBoundsIsANewRectangleEachTime) {
    Panel1 p(300, 200);
    zt::Rect a = p.contentBounds();
    a.x += 50;
    EXPECT_NE(a.x, p.contentBounds().x);
}

TEST(PanelShots, LookRightWithTheRealArt) {
    zt::test::UiStage ui(480, 320);
    ASSERT_TRUE(ui.ok());
    auto p1 = std::make_shared<Panel1>(300, 200);
    p1->setPosition(10, 60);
    ui.root().addChild(p1);
    auto p2 = std::make_shared<Panel2>(150, 200);
    p2->setPosition(320, 60);
    ui.root().addChild(p2);
    ui.frames(1);
    // The real corners close both frames as the stand-ins above do.
    using zt::test::joinedX;
    using zt::test::joinedY;
    for (const PanelBase* p : {static_cast<const PanelBase*>(p1.get()), static_cast<const PanelBase*>(p2.get())}) {
        EXPECT_TRUE(joinedX(p->corner(0), p->edge(0)));
        EXPECT_TRUE(joinedX(p->edge(0), p->corner(1)));
        EXPECT_TRUE(joinedX(p->edge(2), p->corner(2)));
        EXPECT_TRUE(joinedY(p->corner(0), p->edge(3)));
        EXPECT_TRUE(joinedY(p->edge(1), p->corner(2)));
    }
    // The picture: the plain panel's middle in its light blue, the patterned
    // one's middle and both frames drawn over the bare stage.
    zt::test::StagePicture picture(ui.stage());
    ASSERT_TRUE(picture.ok());
    const std::uint32_t bare = picture.rgb(315, 160);
    EXPECT_EQ(picture.rgb(3, 3), bare) << "nothing drawn off the panels";
    EXPECT_EQ(picture.rgb(395, 160), 0x72B0E4u);
    EXPECT_NE(picture.rgb(160, 160), bare);
    for (const PanelBase* p : {static_cast<const PanelBase*>(p1.get()), static_cast<const PanelBase*>(p2.get())}) {
        const zt::Rect edge = p->edge(0)->getBounds(nullptr);
        EXPECT_NE(picture.rgb(static_cast<int>(edge.x + edge.width / 2), static_cast<int>(edge.y + edge.height / 2)),
                  bare)
            << "the top edge";
    }
    ui.shot("panels");
}
