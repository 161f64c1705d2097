// Pictures of the boxes, the veil, the top bar's button sets and the
// capsules at both reference sizes, for people to look at ($ZT_SHOT_DIR).
// The checks here are only that each picture was drawn on screen.
#include <gtest/gtest.h>

#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "components/btns/CurvedButton1.h"
#include "components/overlays/ErrorScreen.h"
#include "components/overlays/LoadingScreen.h"
#include "components/overlays/ShowFacebookRanksScreen.h"
#include "game/data/DataFixture.h"
#include "managers/CoinsManager.h"
#include "topbarStageFixture.h"
#include "support/ReadableText.h"

using namespace zt::game;

namespace {

// Draws the overlays and button sets one after another on a single stage and saves a picture of
// each. The one test runs once per Screen, which gives the width and the dpi; the height follows
// from the width. Each overlay is shown, stepped until its fade is where the picture wants it,
// shot and hidden again, so that it does not cover the next one. The order matters, because
// background, top bar and capsule stay on the stage for the later pictures.
struct Screen {
    int width;
    double dpi;
};

// The data fixture is already a gtest test, so only the parameter interface is added to it;
// TestWithParam would bring in a second Test base.
struct PicturesFixture : test::DataFixture, ::testing::WithParamInterface<Screen> {
    void SetUp() override { test::DataFixture::SetUp(); }
};

}  // namespace

TEST_P(PicturesFixture, EveryOverlayAndButtonSetOverTheMenuBackground) {
    // Both sizes keep the 3:2 shape: 480 gives 320 and 960 gives 640.
    const int w = GetParam().width, h = w * 2 / 3;
    zt::test::UiStage ui(w, h, GetParam().dpi);
    ASSERT_TRUE(ui.ok());
    CoinsManager::init();
    auto bg = std::make_shared<zt::Sprite>();
    // The background's sprite is added first, so what is added to the root later lies above it.
    ui.root().addChild(bg);
    BackgroundUnderlay::init(bg.get());
    TopBar::init(&ui.root());
    BackgroundUnderlay::showBackground(1);
    ShowFacebookRanksScreen::init(&ui.root());
    ErrorScreen::init(&ui.root());
    LoadingScreen::init(&ui.root());

    // Each entry holds the picture's name, then the left and the right button list.
    const std::vector<std::pair<std::string, std::pair<TopBar::ButtonList, TopBar::ButtonList>>> sets = {
        {"menu", {{TopBarButtonDO(TopBar::ABOUT_BTN), TopBarButtonDO(TopBar::FACEBOOK_BTN)},
                  {TopBarButtonDO(TopBar::COINS_BTN), TopBarButtonDO(TopBar::SETTINGS_BTN)}}},
        {"game", {{TopBarButtonDO(TopBar::BACK_BTN)},
                  {TopBarButtonDO(TopBar::COINS_BTN), TopBarButtonDO(TopBar::SETTINGS_BTN)}}},
        {"others", {{TopBarButtonDO(TopBar::HOME_BTN), TopBarButtonDO(TopBar::REFRESH_BTN),
                     TopBarButtonDO(TopBar::PROFILE_BTN)},
                    {TopBarButtonDO(TopBar::MUTE_BTN), TopBarButtonDO(TopBar::CLOSE_BTN)}}},
    };
    for (const auto& [name, lists] : sets) {
        TopBar::changeButtons(lists.first, lists.second);
        ui.frames(2);
        ui.shot("topbar_" + name);
        EXPECT_FALSE(TopBar::leftButtons().empty()) << name;
    }

    // A width of 0.6 with an x of 0.2 centres the capsule: at 480 it runs from 96 to 384.
    auto play = std::make_shared<CurvedButton1>(nullptr, nullptr, 0.6f * w, 60 * static_cast<float>(G::scaleFactor),
                                                "Play", nullptr, 4);
    play->setPosition(0.2f * w, 0.45f * h);
    ui.root().addChild(play);
    ui.frames(2);
    // The limit is multiplied by the scale factor like the capsule's height, so both screens are
    // held to the same measure.
    EXPECT_TRUE(zt::test::readable(ui.stage(), 10 * static_cast<float>(G::scaleFactor))) << "menu_with_capsule";
    ui.shot("menu_with_capsule");

    // Shown with -1, so no auto-hide can end the box between the pictures.
    ErrorScreen::show("There has been a problem",
                      "Please install and log in to the Twitter app to be able to share with friends.", -1);
    // Stops in the middle of the fade on purpose. The text is checked only after another 0.3 s,
    // when the box is fully there.
    ui.seconds(0.15);
    ui.shot("messagebox_fading_in");
    ui.seconds(0.3);
    EXPECT_TRUE(zt::test::readable(ui.stage(), 10 * static_cast<float>(G::scaleFactor))) << "messagebox";
    ui.shot("messagebox");
    ErrorScreen::hide();

    ShowFacebookRanksScreen::show("You vs. Your Friends",
                                  "Would you like to link with Facebook to see where your friends rank?", -1);
    ui.seconds(0.4);
    EXPECT_TRUE(zt::test::readable(ui.stage(), 10 * static_cast<float>(G::scaleFactor))) << "socialprompt";
    ui.shot("socialprompt");
    ShowFacebookRanksScreen::hide();

    LoadingScreen::show();
    ui.frames(7);
    ui.shot("veil");
    EXPECT_TRUE(LoadingScreen::isShowing());
    LoadingScreen::hide();
}

// The reference phone and the double-density one (2x textures).
INSTANTIATE_TEST_SUITE_P(Shots, PicturesFixture, ::testing::Values(Screen{480, 163}, Screen{960, 326}));
