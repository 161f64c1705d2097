// The about overlay.
#include <gtest/gtest.h>

#include "components/bars/TopBar.h"
#include "components/overlays/AboutScreen.h"
#include "components/popups/AboutPopup.h"
#include "support/ReadableText.h"
#include "topbarStageFixture.h"

using namespace zt::game;

namespace {

// Checks the layout of the about panel and how the overlay opens and closes. The fixture attaches
// AboutScreen to a 480 by 320 stage and resets its static state afterwards. The layout test
// measures an AboutPopup built directly, while the others go through AboutScreen::show().
struct AboutFixture : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(ui.ok());
        AboutScreen::init(&ui.root());
    }
    void TearDown() override { AboutScreen::resetForTests(); }
    zt::test::UiStage ui{480, 320};
};

}  // namespace

TEST_F(AboutFixture, LaysThePanelOutOnTheReferenceScreen) {
    AboutPopup p;
    EXPECT_FLOAT_EQ(p.strip()->width(), 480);
    EXPECT_FLOAT_EQ(p.strip()->height(), 55);
    // The margins follow from the stage size: 24 + 432 leaves 24 on the right of 480, and 80 + 225
    // leaves 15 below on 320.
    EXPECT_FLOAT_EQ(p.panel()->x(), 24);
    EXPECT_FLOAT_EQ(p.panel()->y(), 80);
    EXPECT_FLOAT_EQ(p.panel()->panelWidth(), 432);
    EXPECT_FLOAT_EQ(p.panel()->panelHeight(), 225);
    EXPECT_FLOAT_EQ(p.panel()->y() + p.panel()->panelHeight(), 305);
    EXPECT_FLOAT_EQ(p.closeButton()->x() + p.closeButton()->width(), 480);
    // The licensor's notice over its logos on the left, the maker's on the
    // right, side by side.
    EXPECT_FLOAT_EQ(p.licensorLogos()->y(), p.licensorText()->y() + p.licensorText()->boxHeight() + 10);
    EXPECT_FLOAT_EQ(p.makerLogo()->y(), p.makerText()->y() + p.makerText()->boxHeight() + 10);
    EXPECT_FLOAT_EQ(p.makerText()->y(), p.licensorText()->y());
    EXPECT_GE(p.makerText()->x(), p.licensorText()->x() + p.licensorText()->boxWidth());
    // The small addition here and below allows for float rounding in the scaled sizes.
    EXPECT_LE(p.licensorLogos()->width(), 250.01f);
    EXPECT_LE(p.makerLogo()->height(), 0.7f * p.licensorLogos()->height() + 0.01f);
    // Everything lies inside the panel, the maker's logo included.
    const zt::Rect content = p.holder()->getBounds(&p);
    EXPECT_GE(content.y, p.panel()->y());
    EXPECT_LE(p.makerLogo()->getBounds(&p).bottom(), p.panel()->y() + p.panel()->panelHeight());
    EXPECT_TRUE(zt::test::readable(p, 10)) << "nothing under 10 pixels, the holder's scale counted";
}

TEST_F(AboutFixture, OpensAndClosesWithItsCloseButton) {
    AboutScreen::show();
    ASSERT_TRUE(AboutScreen::isShown());
    ui.seconds(1.2);
    ui.shot("about");
    auto* popup = static_cast<AboutPopup*>(AboutScreen::currentPopup());
    ui.tapOn(*popup->closeButton());
    EXPECT_FALSE(AboutScreen::isShown());
    // isShown() turns false at the tap, but the content may leave the stage later, so time has to
    // pass before it is counted.
    ui.seconds(1);
    EXPECT_EQ(AboutScreen::contentCount(), 0);
}

// Uses its own larger stage, not the fixture's, and so has to do the init and the reset itself.
TEST(AboutShots, AtTheDoubleDensityScreen) {
    zt::test::UiStage ui(960, 640, 326);
    ASSERT_TRUE(ui.ok());
    AboutScreen::init(&ui.root());
    AboutScreen::show();
    ui.seconds(1.2);
    ui.shot("about");
    AboutScreen::resetForTests();
}
