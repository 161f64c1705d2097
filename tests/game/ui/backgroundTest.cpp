// The background layer.
#include <gtest/gtest.h>

#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "game/data/DataFixture.h"
#include "managers/CoinsManager.h"
#include "topbarStageFixture.h"

using namespace zt::game;

namespace {

struct BackgroundFixture : test::DataFixture {
    void SetUp() override {
        test::DataFixture::SetUp();
        ASSERT_TRUE(ui.ok());
        CoinsManager::init();
        BackgroundUnderlay::init(&ui.root());
        TopBar::init(&ui.root());
    }
    void TearDown() override {
        BackgroundUnderlay::resetForTests();
        TopBar::resetForTests();
        test::DataFixture::TearDown();
    }
    zt::test::UiStage ui{480, 320};
};

}  // namespace

TEST_F(BackgroundFixture, ThePictureSitsBelowTheBarAsItWasWhenBackgroundOneWasBuilt) {
    BackgroundUnderlay::showBackground(1);
    auto* layer = BackgroundUnderlay::instance();
    EXPECT_FLOAT_EQ(layer->picture()->y(), 50);  // empty bar at start-up
    EXPECT_FLOAT_EQ(layer->picture()->width(), 480);
    EXPECT_FLOAT_EQ(layer->topStrip()->height(), 50);
    EXPECT_FLOAT_EQ(layer->bottomStrip()->y(), 50);
    ui.frames(30);
    ui.shot("background1");

    TopBar::changeButtons({TopBarButtonDO(TopBar::BACK_BTN)}, {});
    BackgroundUnderlay::showBackground(1);  // shown already: nothing moves
    EXPECT_FLOAT_EQ(layer->picture()->y(), 50);
    BackgroundUnderlay::showBackground(2);
    EXPECT_EQ(layer->picture(), nullptr);
    EXPECT_FLOAT_EQ(layer->gameBackground()->width(), 480);
    ui.frames(30);
    ui.shot("background2");
    BackgroundUnderlay::showBackground(1);
    EXPECT_FLOAT_EQ(layer->picture()->y(), 105);
}

TEST_F(BackgroundFixture, TheSameIdTwiceKeepsTheStarFieldAndAnOtherIdEmptiesTheLayer) {
    BackgroundUnderlay::showBackground(1);
    auto* stars = BackgroundUnderlay::instance()->stars();
    ASSERT_NE(stars, nullptr);
    BackgroundUnderlay::showBackground(1);
    EXPECT_EQ(BackgroundUnderlay::instance()->stars(), stars);
    BackgroundUnderlay::showBackground(0);
    EXPECT_EQ(BackgroundUnderlay::instance()->numChildren(), 0);
    EXPECT_EQ(BackgroundUnderlay::instance()->stars(), nullptr);
    BackgroundUnderlay::showBackground(1);
    EXPECT_NE(BackgroundUnderlay::instance()->picture(), nullptr);
}

TEST_F(BackgroundFixture, ASliceHoldsWhatTheLayerShowsThereAndStaysStill) {
    BackgroundUnderlay::showBackground(2);
    ui.frames(60);
    auto slice = BackgroundUnderlay::getSlice(zt::Rect{0, 100, 480, 15});
    EXPECT_FLOAT_EQ(slice->width(), 480);
    EXPECT_FLOAT_EQ(slice->height(), 15);
    const auto before = slice->readPixels();
    bool opaque = false;
    for (std::size_t i = 3; i < before.size(); i += 4) opaque = opaque || before[i] == 255;
    EXPECT_TRUE(opaque);
    ui.frames(60);
    EXPECT_EQ(slice->readPixels(), before);
}
