/*
 * Checks how a button is pieced together from the small textures of a theme: corners, stretchers
 * and a middle, with the right half mirrored from the left. The fixture fills an asset manager
 * with plain white textures of known size, so positions can be worked out by hand. The tests build
 * buttons of various sizes and measure the pieces in the button's own coordinates. Along the way
 * they cover a change of height, the clamped curve position, the label's margin and the warning
 * for corners that are too tall. The last one shows that buttons sharing a theme don't take its
 * textures with them when they are removed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetManager.h"
#include "platform/display/Stage.h"
#include "platform/util/Log.h"
#include "quarn/components/ButtonBase.h"
#include "support/SeamChecks.h"

using namespace zt::game::quarn;

namespace {

// Makes an opaque white texture: four bytes a pixel, each 255. At scale 1 its size in points
// equals its size in pixels, so a 4 by 3 corner measures 4 by 3 in the checks.
zt::Texture::Ptr solid(int w, int h) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 255);
    return zt::Texture::fromPixels(px, w, h, 1);
}

struct ButtonBaseFixture : ::testing::Test {
    void SetUp() override {
        // Corners 4x3 points, stretchers 2 points across.
        assets.addTexture("t_topLeftCorner", solid(4, 3));
        assets.addTexture("t_bottomLeftCorner", solid(4, 3));
        assets.addTexture("t_vStretcher", solid(2, 2));
        assets.addTexture("t_hStretcherTop", solid(2, 3));
        assets.addTexture("t_hStretcherMid", solid(2, 2));
        assets.addTexture("t_hStretcherBottom", solid(2, 3));
        assets.addTexture("t_hlMid", solid(2, 2));
        assets.addTexture("t_hlCurve", solid(2, 20));
        // Theme and buttons name their textures by key, so the textures are added before the theme
        // is made.
        theme = std::make_shared<ButtonBaseTheme>(&assets, "t_topLeftCorner", "t_bottomLeftCorner", "t_vStretcher",
                                                  "t_hStretcherTop", "t_hStretcherMid", "t_hStretcherBottom");
    }
    // Edges are taken from the bounds in the parent's space, because the x of a mirrored piece
    // need not be its left edge.
    static float right(zt::DisplayObject* o) { return o->getBounds(o->parent()).right(); }
    static float left(zt::DisplayObject* o) { return o->getBounds(o->parent()).left(); }

    // The theme holds a pointer to these assets. Members are destroyed in reverse order, so with
    // the assets declared first they outlive the fixture's hold on the theme.
    zt::AssetManager assets{1};
    std::shared_ptr<ButtonBaseTheme> theme;
};

}  // namespace

TEST_F(ButtonBaseFixture, MirroredPiecesEndAtTheRightEdgeAndHalvesMeetInTheMiddle) {
    using zt::test::joinedX;
    using zt::test::joinedY;
    // An even, an odd, a large and a fractional width. 77.3 is drawn as 77 units, which is why the
    // right edge is compared with the rounded width.
    for (float w : {40.0f, 101.0f, 250.0f, 77.3f}) {
        ButtonBase b(w, 30.4f, 1, theme);
        EXPECT_FLOAT_EQ(left(b.topLeft()), 0);
        EXPECT_FLOAT_EQ(right(b.topRight()), std::round(w)) << w;
        // The mirrored corner keeps its positive width of 4: only the stretchers take up a change
        // in the button's width.
        EXPECT_FLOAT_EQ(b.topLeft()->width(), 4) << w;
        EXPECT_FLOAT_EQ(b.topRight()->width(), 4) << w;
        // The halves meet in the middle, on whole pixels, overlapping by one;
        // each stretcher reaches a pixel into the corner it joins.
        EXPECT_NEAR(left(b.topStretchRight()), w / 2, 1) << w;
        EXPECT_TRUE(joinedX(b.topLeft(), b.topStretchLeft())) << w;
        EXPECT_TRUE(joinedX(b.topStretchLeft(), b.topStretchRight())) << w;
        EXPECT_TRUE(joinedX(b.topStretchRight(), b.topRight())) << w;
        EXPECT_TRUE(joinedX(b.leftStretcher(), b.midLeft())) << w;
        EXPECT_TRUE(joinedX(b.midLeft(), b.midRight())) << w;
        EXPECT_TRUE(joinedY(b.topLeft(), b.leftStretcher())) << w;
        EXPECT_TRUE(joinedY(b.topStretchLeft(), b.midLeft())) << w;
        // The middle stops where the right stretcher begins, 2 units from the edge, plus the pixel
        // of overlap. For a width of 101 that is 101 - 2 + 1 = 100.
        EXPECT_FLOAT_EQ(right(b.midRight()), std::round(w) - 2 + 1) << w;
    }
}

TEST_F(ButtonBaseFixture, NewHeightRebuildsWithCornersUnchanged) {
    ButtonBase b(100, 30, 1, theme);
    // The pieces are laid out anew for the new height. The two corners take 3 + 3 = 6 of the 60
    // units and the stretcher fills the remaining 54 plus one pixel into either corner, 56.
    b.setButtonHeight(60);
    EXPECT_FLOAT_EQ(b.topLeft()->height(), 3);
    EXPECT_FLOAT_EQ(b.topLeft()->width(), 4);
    // The stretcher spans the room between the corners and a pixel of each.
    EXPECT_FLOAT_EQ(b.leftStretcher()->height(), 60 - 6 + 2);
    // A scale of 1 shows that the height comes from the layout; scaling the whole button would
    // have stretched the corners too.
    EXPECT_FLOAT_EQ(b.scaleY(), 1);
}

TEST_F(ButtonBaseFixture, CurvePositionIsClamped) {
    ButtonBase b(100, 30, 1, theme);
    // Values outside 0 to 1 are pulled to the nearer end: 1.5 becomes 1 and -1 becomes 0.
    b.setCurvePos(1.5f);
    EXPECT_FLOAT_EQ(b.curvePos(), 1);
    b.setCurvePos(-1);
    EXPECT_FLOAT_EQ(b.curvePos(), 0);
}

TEST_F(ButtonBaseFixture, LabelSitsInsideTheMarginAndCarriesTheText) {
    ButtonBase b(100, 40, 2, theme, nullptr, std::string("OK"), 200);
    ASSERT_NE(b.label(), nullptr);
    // The margin is 10 units on every side, so a button of 100 by 40 leaves a box of 80 by 20 for
    // the text. The text has to fit that height, with half a unit of tolerance.
    EXPECT_FLOAT_EQ(b.label()->x(), 10);
    EXPECT_FLOAT_EQ(b.label()->y(), 10);
    EXPECT_FLOAT_EQ(b.label()->boxWidth(), 80);
    EXPECT_FLOAT_EQ(b.label()->boxHeight(), 20);
    EXPECT_LE(b.label()->textBounds().height, 20.5f);
    EXPECT_EQ(b.label()->text(), "OK");
    // The label takes no touches itself, so a tap on the text counts for the button.
    EXPECT_EQ(b.label()->touchable(), false);
}

TEST_F(ButtonBaseFixture, CornersTooTallAreReportedButDrawn) {
    std::vector<std::string> lines;
    // The hook writes into a local list, so it is cleared again right after the button is built,
    // before that list goes away.
    zt::log::setHook([&](const std::string& l) { lines.push_back(l); });
    // The two corners need 6 of the 7 units and leave a single one between them. That is reported
    // in the log, and the button is built all the same.
    ButtonBase b(100, 7, 1, theme);
    zt::log::setHook({});
    bool found = false;
    for (auto& l : lines) found |= l.find(ButtonBase::CORNERS_TOO_BIG) != std::string::npos;
    EXPECT_TRUE(found);
    EXPECT_NE(b.topLeft(), nullptr);
}

TEST_F(ButtonBaseFixture, ManyButtonsOfOneSkinLeaveTheSharedTexturesIntact) {
    auto stage = std::make_shared<zt::Stage>(480, 320);
    for (int i = 0; i < 20; ++i) {
        auto b = std::make_shared<ButtonBase>(100, 30, 1, theme);
        stage->addChild(b);
        // The frame lets the button live on stage before it is removed, so the removal goes
        // through the whole clean-up.
        stage->advanceFrame();
        stage->removeChild(b.get(), true);
    }
    auto tex = assets.getTexture("t_topLeftCorner");
    ASSERT_NE(tex, nullptr);
    EXPECT_FLOAT_EQ(tex->width(), 4);
    // A button built after the twenty removals still gets its corner at full size, so the theme as
    // well as the asset manager still has usable textures.
    ButtonBase b(100, 30, 1, theme);
    EXPECT_FLOAT_EQ(b.topLeft()->width(), 4);
}
