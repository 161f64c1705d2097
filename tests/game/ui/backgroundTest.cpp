// The background layer.
#include <gtest/gtest.h>

#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "game/data/DataFixture.h"
#include "managers/CoinsManager.h"
#include "topbarStageFixture.h"

using namespace zt::game;

namespace {

// Shows backgrounds by number through the static BackgroundUnderlay and checks their geometry,
// their pixels and when they are kept or built again. The layer and the top bar are static, so the
// fixture sets them up on the root for each test and resets them afterwards. They meet in the
// picture's position, which follows the bar as it stood when the background was built. Tests
// compare object pointers to see whether something was kept, and pixel copies to see whether it
// looks the same.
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
    // Every size expected below, apart from the last test's larger screen, comes from this 480 x
    // 320 stage.
    zt::test::UiStage ui{480, 320};
};

}  // namespace

TEST_F(BackgroundFixture, ThePictureSitsBelowTheBarAsItWasWhenBackgroundOneWasBuilt) {
    BackgroundUnderlay::showBackground(1);
    auto* layer = BackgroundUnderlay::instance();
    EXPECT_FLOAT_EQ(layer->picture()->y, 50);  // empty bar at start-up
    EXPECT_FLOAT_EQ(layer->picture()->width, 480);
    EXPECT_FLOAT_EQ(layer->topStrip()->height, 50);
    EXPECT_FLOAT_EQ(layer->bottomStrip()->y, 50);
    ui.frames(30);
    ui.shot("background1");

    // Gives the bar a button after the background was built, so any later build finds a different
    // bar.
    TopBar::changeButtons({TopBarButtonDO(TopBar::BACK_BTN)}, {});
    BackgroundUnderlay::showBackground(1);  // shown already: nothing moves
    EXPECT_FLOAT_EQ(layer->picture()->y, 50);
    // Background 2 drops the picture of background 1, which forces the next showBackground(1) to
    // build afresh.
    BackgroundUnderlay::showBackground(2);
    EXPECT_FALSE(layer->picture());
    EXPECT_FLOAT_EQ(layer->gameBackground()->width, 480);
    ui.frames(30);
    ui.shot("background2");
    BackgroundUnderlay::showBackground(1);
    // The rebuilt picture starts at 105 instead of 50, because its place is taken from the bar as
    // it is now.
    EXPECT_FLOAT_EQ(layer->picture()->y, 105);
}

TEST_F(BackgroundFixture, TheSameIdTwiceKeepsTheStarFieldAndAnOtherIdEmptiesTheLayer) {
    BackgroundUnderlay::showBackground(1);
    // Kept only to compare addresses. After showBackground(0) the layer has let the star field go,
    // so it must not be dereferenced there.
    auto* stars = BackgroundUnderlay::instance()->stars();
    ASSERT_NE(stars, nullptr);
    BackgroundUnderlay::showBackground(1);
    EXPECT_EQ(BackgroundUnderlay::instance()->stars(), stars);
    BackgroundUnderlay::showBackground(0);
    EXPECT_EQ(BackgroundUnderlay::instance()->numChildren(), 0);
    EXPECT_EQ(BackgroundUnderlay::instance()->stars(), nullptr);
    BackgroundUnderlay::showBackground(1);
    EXPECT_TRUE(BackgroundUnderlay::instance()->picture());
}

TEST_F(BackgroundFixture, ASliceHoldsWhatTheLayerShowsThereAndStaysStill) {
    BackgroundUnderlay::showBackground(2);
    ui.frames(60);
    // A strip 15 pixels high across the full stage width, starting 100 down.
    auto slice = BackgroundUnderlay::getSlice(zt::Rect{0, 100, 480, 15});
    EXPECT_FLOAT_EQ(slice->width(), 480);
    EXPECT_FLOAT_EQ(slice->height(), 15);
    const auto before = slice->readPixels();
    bool opaque = false;
    // Pixels are four bytes each with alpha last, so the loop starts at 3 and steps by 4. One
    // fully opaque pixel is enough.
    for (std::size_t i = 3; i < before.size(); i += 4) opaque = opaque || before[i] == 255;
    EXPECT_TRUE(opaque);
    // Another 60 frames let the live layer go on moving; equal pixels show that the slice is a
    // copy and not a view.
    ui.frames(60);
    EXPECT_EQ(slice->readPixels(), before);
}

namespace {
// Copies pitch times height bytes, so any row padding is included, and frees the surface the
// snapshot handed over. A failed snapshot gives an empty vector.
std::vector<std::uint8_t> stagePixels(zt::Stage& stage) {
    SDL_Surface* s = stage.snapshot();
    if (!s) return {};
    std::vector<std::uint8_t> px(static_cast<std::uint8_t*>(s->pixels),
                                 static_cast<std::uint8_t*>(s->pixels) + static_cast<std::size_t>(s->pitch) * s->h);
    SDL_FreeSurface(s);
    return px;
}
}  // namespace

TEST_F(BackgroundFixture, EachBackgroundIsOneOpaquePictureOfTheStagesSizeDrawnPixelForPixel) {
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        BackgroundUnderlay::showBackground(id);
        auto* flat = BackgroundUnderlay::instance()->flat();
        ASSERT_NE(flat, nullptr);
        // Native size and shown size both equal the stage, so one texture pixel covers one stage
        // pixel and nothing is scaled.
        EXPECT_EQ(flat->texture()->nativeWidth(), 480);
        EXPECT_EQ(flat->texture()->nativeHeight(), 320);
        EXPECT_FLOAT_EQ(flat->width(), 480);
        EXPECT_FLOAT_EQ(flat->height(), 320);
        EXPECT_EQ(BackgroundUnderlay::instance()->getChildIndex(flat), 0);  // under the stars
        // Copied, not blended: nothing under it can show.
        EXPECT_EQ(flat->blendMode(), zt::BlendMode::NONE);
    }
}

TEST_F(BackgroundFixture, ALostDeviceShowsTheSameBackgroundAgain) {
    BackgroundUnderlay::showBackground(1);
    BackgroundUnderlay::instance()->stars()->setVisible(false);  // they move
    const auto before = stagePixels(ui.stage());
    // Two failed snapshots would both be empty and compare equal, so the first must be shown to
    // hold something.
    ASSERT_FALSE(before.empty());
    // Restores the textures as after a lost device; the picture must come back without another
    // showBackground call.
    zt::Texture::restoreAll();
    EXPECT_EQ(stagePixels(ui.stage()), before);
}

TEST_F(BackgroundFixture, AStageOfAnotherSizeGetsItsBackgroundMadeAgainAtThatSize) {
    BackgroundUnderlay::showBackground(1);
    const auto* first = BackgroundUnderlay::instance()->flat();
    BackgroundUnderlay::showBackground(1);  // same size: kept
    EXPECT_EQ(BackgroundUnderlay::instance()->flat(), first);

    // The same id is shown before and after, so only the changed screen size in G can cause the
    // rebuild.
    G::setScreen(960, 640, 326);
    BackgroundUnderlay::showBackground(1);
    auto* flat = BackgroundUnderlay::instance()->flat();
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->texture()->nativeWidth(), 960);
    EXPECT_EQ(flat->texture()->nativeHeight(), 640);
    EXPECT_FLOAT_EQ(BackgroundUnderlay::instance()->picture()->width, 960);
}
