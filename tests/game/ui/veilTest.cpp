// The busy veil.
#include <gtest/gtest.h>

#include <numbers>

#include "components/overlays/ErrorScreen.h"
#include "components/overlays/LoadingScreen.h"
#include "platform/display/Quad.h"
#include "topbarStageFixture.h"

using namespace zt::game;

namespace {

// Checks the busy veil on a 480x320 test stage: repeated shows, its look, its hold on touches and
// its place against the error box. Both overlays are reached through static calls, so set-up
// attaches them to the stage's root and tear-down resets them while that stage still exists. Each
// test then calls show and hide and moves time on by frames or seconds.
struct VeilFixture : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(ui.ok());
        ErrorScreen::init(&ui.root());
        LoadingScreen::init(&ui.root());
    }
    void TearDown() override {
        ErrorScreen::resetForTests();
        LoadingScreen::resetForTests();
    }
    zt::test::UiStage ui{480, 320};
};

}  // namespace

TEST_F(VeilFixture, IsNotCountedTwoShowsAndOneHideLeaveNoVeil) {
    LoadingScreen::hide();  // nothing shown: harmless
    LoadingScreen::show();
    LoadingScreen::show();
    EXPECT_EQ(LoadingScreen::instance()->numChildren(), 1);
    LoadingScreen::hide();
    EXPECT_FALSE(LoadingScreen::isShowing());
    // The veil stops showing at once on hide, but its child is counted as gone only after the
    // release queue is drained.
    zt::Stage::drainReleaseQueue();
    EXPECT_EQ(LoadingScreen::instance()->numChildren(), 0);
}

TEST_F(VeilFixture, DarkensAtOnceAndSpinsTheStarFiveDegreesAFrameWithoutATimeOut) {
    LoadingScreen::show();
    ASSERT_NE(LoadingScreen::veil(), nullptr);
    EXPECT_FLOAT_EQ(LoadingScreen::veil()->alpha(), 0.8f);
    const zt::Image* star = LoadingScreen::star();
    EXPECT_FLOAT_EQ(star->x(), 240);
    EXPECT_FLOAT_EQ(star->y(), 160);
    ui.frames(9);
    // Nine frames of five degrees make 45 degrees; rotation is kept in radians, hence the factor
    // pi / 180.
    EXPECT_NEAR(star->rotation(), 45 * std::numbers::pi_v<float> / 180, 1e-4);
    ui.frames(6);
    ui.shot("veil");
    ui.seconds(120);
    EXPECT_TRUE(LoadingScreen::isShowing());
}

TEST_F(VeilFixture, TakesEveryTouchWhileUp) {
    auto below = std::make_shared<zt::Quad>(480, 320, 0xFF0000);
    int belowTaps = 0;
    below->addEventListener(zt::Event::TOUCH, [&](zt::Event&) { ++belowTaps; });
    ui.root().addChildAt(below, 0);
    LoadingScreen::show();
    ui.tap(10, 10);
    ui.tap(240, 160);
    // Each tap sends two touch events, so without the veil the quad would have counted four here.
    EXPECT_EQ(belowTaps, 0);
    LoadingScreen::hide();
    ui.tap(10, 10);
    EXPECT_EQ(belowTaps, 2);  // began and ended
}

TEST_F(VeilFixture, AShowPutsItAboveAnOpenBoxAndALaterBoxGoesAboveIt) {
    ErrorScreen::show("Title", "Message", -1);
    LoadingScreen::show();
    EXPECT_GT(ui.root().getChildIndex(LoadingScreen::instance()), ui.root().getChildIndex(ErrorScreen::instance()));
    ErrorScreen::show("Title", "Message", -1);
    EXPECT_GT(ui.root().getChildIndex(ErrorScreen::instance()), ui.root().getChildIndex(LoadingScreen::instance()));
}
