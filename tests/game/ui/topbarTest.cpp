// The top bar and its buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/bars/TopBar.h"
#include "components/btns/TopBarButton1.h"
#include "components/btns/TopBarCoinsButton.h"
#include "components/btns/TopBarToggleButton.h"
#include "components/overlays/AboutScreen.h"
#include "components/other/AssetTexture.h"
#include "game/data/DataFixture.h"
#include "managers/CoinsManager.h"
#include "managers/Facebook.h"
#include "managers/GiftManager.h"
#include "managers/SoundManager.h"
#include "topbarStageFixture.h"

using namespace zt::game;

namespace {

// The stage is a member, so it is already built when SetUp begins and outlives TearDown. SetUp can
// therefore hang the static bar and the about screen on its root, and TearDown can take them down
// while that root still exists.
struct TopBarFixture : test::DataFixture {
    void SetUp() override {
        test::DataFixture::SetUp();
        // A failed assertion here leaves SetUp early and the test body is skipped, but TearDown
        // still runs, so its resets have to cope with a bar that was not set up.
        ASSERT_TRUE(ui.ok());
        CoinsManager::init();
        TopBar::init(&ui.root());
        AboutScreen::init(&ui.root());
    }
    void TearDown() override {
        TopBar::resetForTests();
        AboutScreen::resetForTests();
        GiftManager::reset();
        // The flag is static and outlives the test. Clearing it here keeps a mute test that stops
        // between its two taps from leaving the music muted for the next one.
        SoundManager::isMusicMuted = false;
        test::DataFixture::TearDown();
    }
    // The result is in the parent's coordinates. It can be compared with a sibling's x directly,
    // and with the stage width as long as the bar itself sits at x 0.
    static float rightEdge(const zt::DisplayObject* o) { return o->x() + o->width(); }
    static std::vector<std::string> names(const std::vector<std::shared_ptr<zt::DisplayObject>>& list) {
        std::vector<std::string> out;
        for (const auto& b : list) out.push_back(b->name());
        return out;
    }
    zt::test::UiStage ui{480, 320};
};

struct WideTopBarFixture : TopBarFixture {};

}  // namespace

TEST_F(TopBarFixture, WithNoListsThereIsNoStripNoButtonAndAnEmptyBoundsAtTheTop) {
    TopBar::changeButtons();
    EXPECT_EQ(TopBar::strip(), nullptr);
    EXPECT_EQ(TopBar::instance()->numChildren(), 0);
    EXPECT_TRUE(TopBar::bounds().isEmpty());
    // An empty rectangle could still lie lower down, so the bottom is checked separately from the
    // emptiness.
    EXPECT_FLOAT_EQ(TopBar::bounds().bottom(), 0);
}

TEST_F(TopBarFixture, LaysTheLeftListFromTheLeftAndTheRightListIntoTheCorner) {
    for (int width : {480, 960}) {
        SCOPED_TRACE(width);
        // Building a second stage forgets the fixture's widgets and points G::assets at the new
        // stage's textures, so the bar has to be set up again on this root. The heights come to
        // 320 and 640. When this stage is destroyed G::assets becomes null, so nothing after the
        // loop may build widgets on the fixture's stage.
        zt::test::UiStage stage(width, width * 2 / 3);
        TopBar::resetForTests();
        TopBar::init(&stage.root());
        // Buttons are cut to whole units while the bar's bounds keep the fraction. With a factor
        // of 1.5, for instance, the buttons would be 82 high and the bounds would end at 82.5,
        // which is why the last bounds check uses the product without the floor.
        const float size = std::floor(55 * static_cast<float>(G::scaleFactor));
        TopBar::changeButtons({TopBarButtonDO(TopBar::BACK_BTN)},
                              {TopBarButtonDO(TopBar::COINS_BTN), TopBarButtonDO(TopBar::SETTINGS_BTN)});
        auto* back = TopBar::instance()->getChildByName(TopBar::BACK_BTN);
        auto* settings = TopBar::instance()->getChildByName(TopBar::SETTINGS_BTN);
        auto* coins = TopBar::instance()->getChildByName(TopBar::COINS_BTN);
        ASSERT_TRUE(back && settings && coins);
        EXPECT_FLOAT_EQ(back->x(), 0);
        EXPECT_FLOAT_EQ(back->height(), size);
        EXPECT_FLOAT_EQ(back->width(), size);
        // The last entry of the right list takes the corner and the one before it ends where that
        // one starts: coins, then settings, reading left to right.
        EXPECT_FLOAT_EQ(rightEdge(settings), static_cast<float>(width));
        EXPECT_FLOAT_EQ(rightEdge(coins), settings->x());
        EXPECT_FLOAT_EQ(TopBar::strip()->width(), static_cast<float>(width));
        EXPECT_FLOAT_EQ(TopBar::strip()->height(), TopBar::MAX_HEIGHT);
        EXPECT_FLOAT_EQ(TopBar::bounds().bottom(), 55 * static_cast<float>(G::scaleFactor));
        stage.shot("topbar_back_coins_settings");
        // The bar is dropped before the local stage goes out of scope at the end of this pass, so
        // the static bar does not outlast the root it was given.
        TopBar::resetForTests();
    }
}

TEST_F(TopBarFixture, RefreshTwiceKeepsEveryButtonWhereItWas) {
    TopBar::changeButtons({TopBarButtonDO(TopBar::ABOUT_BTN), TopBarButtonDO(TopBar::HOME_BTN)},
                          {TopBarButtonDO(TopBar::MUTE_BTN), TopBarButtonDO(TopBar::COINS_BTN),
                           TopBarButtonDO(TopBar::SETTINGS_BTN)});
    // Takes name and x of both lists in order, so a swap, a lost button or a shift that builds up
    // over repeated refreshes makes the two snapshots differ.
    auto places = [] {
        std::vector<std::pair<std::string, float>> out;
        for (auto* list : {&TopBar::leftButtons(), &TopBar::rightButtons()})
            for (const auto& b : *list) out.emplace_back(b->name(), b->x());
        return out;
    };
    const auto before = places();
    TopBar::refresh();
    TopBar::refresh();
    EXPECT_EQ(places(), before);
    // The right list is kept from the corner inwards, the reverse of the order in which its
    // descriptors were passed.
    EXPECT_EQ(names(TopBar::rightButtons()),
              (std::vector<std::string>{TopBar::SETTINGS_BTN, TopBar::COINS_BTN, TopBar::MUTE_BTN}));
    ui.shot("topbar_about_home_mute_coins_settings");
}

TEST_F(TopBarFixture, ACoinChangeShowsOnlyAfterARefresh) {
    TopBar::changeButtons({}, {TopBarButtonDO(TopBar::COINS_BTN)});
    // Looks the button up on each call, so the test holds no pointer that a refresh could leave
    // dangling if it replaces the button.
    auto counter = [] { return static_cast<TopBarCoinsButton*>(TopBar::instance()->getChildByName(TopBar::COINS_BTN)); };
    const int start = counter()->shownCoins();
    const float startWidth = counter()->width();
    // Adds just the difference, so the balance lands on 9000000 whatever the start was: from 100
    // it would add 8999900.
    CoinsManager::addCoins(9000000 - start);
    EXPECT_EQ(counter()->shownCoins(), start);
    TopBar::refresh();
    EXPECT_EQ(counter()->shownCoins(), 9000000);
    // Seven digits widen the counter; it still ends in the corner.
    EXPECT_GT(counter()->width(), startWidth);
    EXPECT_FLOAT_EQ(rightEdge(counter()), 480);
    ui.shot("topbar_seven_digit_coins");
}

TEST_F(TopBarFixture, TheNextScreensBarMakesFreshButtonsOnTheFacesAlreadyDrawn) {
    const auto show = [] {
        TopBar::changeButtons({TopBarButtonDO(TopBar::BACK_BTN)},
                              {TopBarButtonDO(TopBar::COINS_BTN), TopBarButtonDO(TopBar::SETTINGS_BTN)});
    };
    // Returns a bare pointer that does not keep the texture alive. It serves to compare identity:
    // the same address means the face was reused and not drawn again.
    auto face = [](const std::string& name) {
        return static_cast<zt::Button*>(TopBar::instance()->getChildByName(name))->upState().get();
    };
    show();
    // Held, so that the new button cannot be made at the old one's address.
    auto back = TopBar::instance()->getChildByName(TopBar::BACK_BTN)->sharedFromThis();
    const zt::Texture* backFace = face(TopBar::BACK_BTN);
    const zt::Texture* coinsFace = face(TopBar::COINS_BTN);
    show();
    EXPECT_NE(TopBar::instance()->getChildByName(TopBar::BACK_BTN), back.get()) << "the buttons themselves are new";
    // The old button holds the back face too. Unless it is let go here, the expiry check at the
    // end could not succeed.
    back.reset();
    EXPECT_EQ(face(TopBar::BACK_BTN), backFace);
    EXPECT_EQ(face(TopBar::COINS_BTN), coinsFace);
    // A new balance is drawn anew; a bar without the button forgets its face.
    // (The old face is held, so the new one cannot take its address.)
    auto oldCoinsFace = static_cast<zt::Button*>(TopBar::instance()->getChildByName(TopBar::COINS_BTN))->upState();
    CoinsManager::addCoins(25);
    show();
    EXPECT_NE(face(TopBar::COINS_BTN), coinsFace);
    oldCoinsFace.reset();
    // A changed balance replaces the coins face alone; the back button's face is still the one
    // from the first bar.
    EXPECT_EQ(face(TopBar::BACK_BTN), backFace);
    std::weak_ptr<zt::Texture> kept =
        static_cast<zt::Button*>(TopBar::instance()->getChildByName(TopBar::BACK_BTN))->upState();
    TopBar::changeButtons({}, {TopBarButtonDO(TopBar::SETTINGS_BTN)});
    // No frame runs in between, so by the time changeButtons returns both the old button and the
    // store of drawn faces must have released the texture.
    EXPECT_TRUE(kept.expired());
}

TEST_F(TopBarFixture, UnknownNamesAndTheLoginButtonWhileLoggedOutArePlaced) {
    TopBar::changeButtons({TopBarButtonDO("NO_SUCH_BTN")}, {});
    EXPECT_NE(TopBar::strip(), nullptr);  // a listed descriptor draws the strip
    // The unknown name yields no button, yet the strip and the full-width bounds are there,
    // because they depend on the descriptors listed and not on the buttons made.
    EXPECT_TRUE(TopBar::leftButtons().empty());
    EXPECT_FLOAT_EQ(TopBar::bounds().width, 480);
    EXPECT_EQ(TopBar::getBtn(nullptr), nullptr);

    TopBar::changeButtons({TopBarButtonDO(TopBar::FACEBOOK_BTN), TopBarButtonDO(TopBar::ABOUT_BTN)}, {});
    ASSERT_FALSE(Facebook::isAuthenticated());
    ASSERT_EQ(TopBar::leftButtons().size(), 2u);
    EXPECT_FLOAT_EQ(TopBar::leftButtons()[1]->x(), rightEdge(TopBar::leftButtons()[0].get()));
    ui.shot("topbar_login_about");
}

TEST_F(TopBarFixture, TheBuiltInActionRunsBeforeTheScreensCallback) {
    std::vector<std::string> order;
    // The callback runs inside tapOn, so capturing the local vector by reference holds. It records
    // whether the about screen was already open at that moment, which shows the order of the two
    // actions.
    TopBar::changeButtons({TopBarButtonDO(TopBar::ABOUT_BTN, [&] {
        order.push_back(AboutScreen::isShown() ? "callback after about opened" : "callback first");
    })}, {});
    ui.frames(1);
    ui.tapOn(*TopBar::leftButtons()[0]);
    EXPECT_EQ(order, std::vector<std::string>{"callback after about opened"});
}

TEST_F(TopBarFixture, ACallbackThatRebuildsTheBarFromItsOwnTapIsSafe) {
    int taps = 0;
    // The rebuild takes the tapped button off the bar while its own tap is still being handled, so
    // the button and this callback must stay alive until the touch has been dealt with.
    TopBar::changeButtons({TopBarButtonDO(TopBar::BACK_BTN, [&] {
        ++taps;
        TopBar::changeButtons({TopBarButtonDO(TopBar::HOME_BTN)}, {});
    })}, {});
    std::weak_ptr<zt::DisplayObject> back = TopBar::leftButtons()[0];
    ui.tapOn(*TopBar::leftButtons()[0]);
    // A frame empties the release queue; the button may live until then, so its expiry is checked
    // after this.
    ui.frames(1);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(back.expired());
    EXPECT_EQ(names(TopBar::leftButtons()), std::vector<std::string>{TopBar::HOME_BTN});
}

TEST_F(TopBarFixture, TheMuteButtonTogglesTheMusicAndItsPictureTwiceBackToTheFirst) {
    TopBar::changeButtons({TopBarButtonDO(TopBar::MUTE_BTN)}, {});
    auto* toggle = static_cast<TopBarToggleButton*>(TopBar::leftButtons()[0].get());
    // Pixels are compared and not texture pointers, so the test holds even if a toggle draws a new
    // texture with the same picture.
    const auto first = toggle->upState()->readPixels();
    ui.tapOn(*toggle);
    EXPECT_TRUE(SoundManager::isMusicMuted);
    EXPECT_NE(toggle->upState()->readPixels(), first);
    ui.tapOn(*toggle);
    EXPECT_FALSE(SoundManager::isMusicMuted);
    EXPECT_EQ(toggle->upState()->readPixels(), first);
}

TEST_F(TopBarFixture, AButtonShowsItsDownPictureWhilePressedAndTriggersOnlyOnRelease) {
    int triggered = 0;
    TopBar::changeButtons({TopBarButtonDO(TopBar::HOME_BTN, [&] { ++triggered; })}, {});
    auto* home = static_cast<zt::Button*>(TopBar::leftButtons()[0].get());
    // The point lies in the first left button, which starts at the stage's left edge. Press and
    // release are sent separately so that the state between them can be checked.
    ui.stage().processTouch(1, zt::TouchPhase::BEGAN, 20, 20);
    EXPECT_EQ(home->background()->texture(), home->downState());
    EXPECT_EQ(triggered, 0);
    ui.stage().processTouch(1, zt::TouchPhase::ENDED, 20, 20);
    EXPECT_EQ(home->background()->texture(), home->upState());
    EXPECT_EQ(triggered, 1);
    // Moved well off before the release: nothing.
    ui.stage().processTouch(1, zt::TouchPhase::BEGAN, 20, 20);
    ui.stage().processTouch(1, zt::TouchPhase::MOVED, 300, 250);
    ui.stage().processTouch(1, zt::TouchPhase::ENDED, 300, 250);
    EXPECT_EQ(triggered, 1);
}

TEST_F(TopBarFixture, IconButtonGeometryFollowsTheBarHeight) {
    struct Case {
        int size, centre;
    };
    // The centre is not simply half the size: 55 gives 27 and 110 gives 55, but 64 gives 33 and
    // not 32.
    for (Case c : {Case{55, 27}, Case{64, 33}, Case{110, 55}}) {
        EXPECT_EQ(TopBarButton1::iconCentre(c.size), c.centre) << c.size;
        // The extra 0.7 shows that the size is cut and not rounded: 55.7 must give a face 55 high,
        // where rounding would give 56.
        TopBarButton1 b(static_cast<float>(c.size) + 0.7f, ui::assetTexture("backIcon"));
        EXPECT_FLOAT_EQ(b.upState()->height(), static_cast<float>(c.size));
        // Both faces need the same native width, or the button would change size or sharpness when
        // pressed.
        EXPECT_EQ(b.upState()->nativeWidth(), b.downState()->nativeWidth());
    }
}

TEST_F(TopBarFixture, AGiftThatFallsDueLightsTheCounterOnlyAtTheNextRebuild) {
    GiftManager::init();
    GiftManager::claimGift();  // a new player's first gift, taken
    ASSERT_FALSE(GiftManager::isGiftWaiting());
    TopBar::changeButtons({}, {TopBarButtonDO(TopBar::COINS_BTN)});
    auto counter = [] { return static_cast<TopBarCoinsButton*>(TopBar::instance()->getChildByName(TopBar::COINS_BTN)); };
    EXPECT_EQ(counter()->glow(), nullptr);
    // Goes a minute past the waiting time, so the result does not hang on the exact moment the
    // gift falls due.
    clocks.skipMs(G::GIFT_TIME_MS + 60000);
    GiftManager::init();
    ASSERT_TRUE(GiftManager::isGiftWaiting());
    // The gift is waiting by now, but the button on the bar was made before that and stays unlit
    // until the refresh.
    EXPECT_EQ(counter()->glow(), nullptr);
    TopBar::refresh();
    EXPECT_NE(counter()->glow(), nullptr);
    ui.frames(20);
    ui.shot("topbar_coins_glowing");
    GiftManager::claimGift();
    calls.advance(10);
    TopBar::refresh();
    EXPECT_EQ(counter()->glow(), nullptr);
}
