// The slide-down motion every host shares: the timings of the show and the
// hide, the freeing at the end of the closing fade, a show during a closing,
// repeated closes, stacking order, and the share and intro hosts' extras.
#include "components/overlays/IntroScreen.h"
#include "components/overlays/ShareScreen.h"
#include "components/overlays/SlideDownHost.h"
#include "components/popups/SharePopup.h"
#include "game/ui2/Ui2Fixture.h"
#include "platform/display/Button.h"

namespace zt::game::test {
namespace {

// A minimal host that exposes the shared slide-down motion without the content of a real overlay.
// Its static show() and hide() forward to the single instance made by init() and do nothing
// without one. The popup is a plain 120-high quad, so its start position is a known -120, and
// onFreed() counts the showings that have been freed. The tests advance time in steps just before
// and after a motion's end, at 60 frames a second.
class PanelHost : public SlideDownHost<PanelHost> {
public:
    explicit PanelHost(Token t) : SlideDownHost(t) {}
    static void show(float veilAlpha = SlideDownTimings::VEIL_ALPHA) {
        if (auto* s = instance())
            s->showPopup(std::make_shared<zt::Quad>(static_cast<float>(G::stageWidth), 120.f, 0xC0C0C0), veilAlpha);
    }
    static void hide() {
        if (auto* s = instance()) s->hidePopup();
    }
    // Static, so it outlives a test and is set back to zero in SetUp.
    static inline int frees = 0;

protected:
    void onFreed() override { ++frees; }
};

// A second host type with its own instance, needed to check which of two overlays lies on top.
class OtherHost : public SlideDownHost<OtherHost> {
public:
    explicit OtherHost(Token t) : SlideDownHost(t) {}
    static void show() {
        if (auto* s = instance()) s->showPopup(std::make_shared<zt::Quad>(50.f, 50.f, 0xFF0000));
    }
};

class SlideDownHostTest : public Ui2Fixture {
protected:
    void SetUp() override {
        Ui2Fixture::SetUp();
        PanelHost::frees = 0;
        PanelHost::init(overlays.get());
        OtherHost::init(overlays.get());
    }
    void TearDown() override {
        PanelHost::resetForTests();
        OtherHost::resetForTests();
        ShareScreen::resetForTests();
        IntroScreen::resetForTests();
        // A test stores a lambda here that refers to its own local counter, so it must not survive
        // that test.
        ShareScreen::shareTwitterScreenshot = nullptr;
        Ui2Fixture::TearDown();
    }
    float screenAlpha() const { return screens->alpha(); }
};

// Three motions start together and end apart: the popup is in place by 0.5 s, the veil reaches
// 0.85 by 0.8 s, and the screens are fully transparent by 1 s. The checks between show that the
// slower ones are still running.
TEST_F(SlideDownHostTest, ShowFadesTheScreensAndSlidesThePopupInOnTime) {
    PanelHost::show();
    ASSERT_TRUE(PanelHost::isShown());
    auto* popup = PanelHost::currentPopup();
    auto* veil = PanelHost::currentVeil();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->y(), -120.f);
    EXPECT_FLOAT_EQ(veil->alpha(), 0.f);
    EXPECT_FLOAT_EQ(veil->width(), 480.f);
    EXPECT_FLOAT_EQ(veil->height(), 320.f);
    EXPECT_EQ(veil->color(), 0x070B56u);

    ui->seconds(0.5);
    EXPECT_NEAR(popup->y(), 0.f, 0.01f);
    EXPECT_LT(veil->alpha(), 0.85f);
    ui->seconds(0.3);
    EXPECT_NEAR(veil->alpha(), 0.85f, 0.001f);
    EXPECT_GT(screenAlpha(), 0.f);
    ui->seconds(0.2);
    EXPECT_NEAR(screenAlpha(), 0.f, 0.001f);
}

TEST_F(SlideDownHostTest, HideDuringTheShowEndsOpaqueAndFreesAfterTheClosingFade) {
    PanelHost::show();
    ui->seconds(0.2);
    PanelHost::hide();
    // Hidden at once, yet the content is still counted: isShown() tells the intent, contentCount()
    // what has not been freed.
    EXPECT_FALSE(PanelHost::isShown());
    EXPECT_EQ(PanelHost::contentCount(), 1);
    ui->frames(47);  // just under 0.8 s
    EXPECT_EQ(PanelHost::contentCount(), 1);
    EXPECT_EQ(PanelHost::frees, 0);
    // 49 frames are about 0.817 s, so the freeing falls between 0.783 s and that.
    ui->frames(2);
    EXPECT_EQ(PanelHost::contentCount(), 0);
    EXPECT_EQ(PanelHost::frees, 1);
    // The fade-out was interrupted at 0.2 s, and the screens must still come back fully.
    EXPECT_FLOAT_EQ(screenAlpha(), 1.f);
    EXPECT_EQ(PanelHost::instance()->numChildren(), 0);
}

TEST_F(SlideDownHostTest, ASecondCloseDuringTheFadeFreesOnce) {
    PanelHost::show();
    ui->seconds(1);
    PanelHost::hide();
    ui->seconds(0.3);
    // Comes 0.3 s into the closing, when the content still exists; it must not lead to a second
    // freeing.
    PanelHost::hide();
    ui->seconds(1.5);
    EXPECT_EQ(PanelHost::frees, 1);
    EXPECT_EQ(PanelHost::contentCount(), 0);
    PanelHost::hide();  // hidden: nothing
    EXPECT_EQ(PanelHost::frees, 1);
}

TEST_F(SlideDownHostTest, AShowDuringTheClosingLeavesOneVeilAndOnePopupAndTransparentScreens) {
    PanelHost::show();
    ui->seconds(1);
    PanelHost::hide();
    ui->seconds(0.4);
    PanelHost::show();
    auto* newPopup = PanelHost::currentPopup();
    // The old showing is still fading while the new one slides in. The old one ends 0.4 s from
    // here, and its end must neither remove the new popup nor leave the screens visible.
    EXPECT_EQ(PanelHost::contentCount(), 2);
    ui->seconds(0.5);  // the old showing is freed meanwhile
    EXPECT_EQ(PanelHost::frees, 1);
    EXPECT_EQ(PanelHost::contentCount(), 1);
    EXPECT_EQ(PanelHost::currentPopup(), newPopup);
    EXPECT_EQ(PanelHost::instance()->numChildren(), 2);  // one veil, one popup
    ui->seconds(1);
    EXPECT_NEAR(screenAlpha(), 0.f, 0.001f);
    EXPECT_NEAR(PanelHost::currentVeil()->alpha(), 0.85f, 0.001f);
    EXPECT_NEAR(newPopup->y(), 0.f, 0.01f);
}

TEST_F(SlideDownHostTest, AShowWhileShownReplacesTheContent) {
    PanelHost::show();
    ui->seconds(1);
    PanelHost::show();
    ui->seconds(1);
    EXPECT_EQ(PanelHost::frees, 1);
    EXPECT_EQ(PanelHost::contentCount(), 1);
    EXPECT_TRUE(PanelHost::isShown());
    EXPECT_NEAR(screenAlpha(), 0.f, 0.001f);
}

TEST_F(SlideDownHostTest, TheOverlayShownLastLiesOnTop) {
    PanelHost::show();
    OtherHost::show();
    EXPECT_EQ(overlays->getChildIndex(OtherHost::instance()), overlays->numChildren() - 1);
    // Showing a host again raises it, although it was added below the other one.
    PanelHost::show();
    EXPECT_EQ(overlays->getChildIndex(PanelHost::instance()), overlays->numChildren() - 1);
}

TEST_F(SlideDownHostTest, TheVeilKeepsTouchesFromTheScreens) {
    int taps = 0;
    auto button = std::make_shared<zt::Button>(ui->assets().getTexture("coin"));
    button->setPosition(200, 250);
    button->addEventListener(zt::Event::TRIGGERED, [&](zt::Event&) { ++taps; });
    screens->addChild(button);
    ui->frames(1);
    ui->tapOn(*button);
    EXPECT_EQ(taps, 1);
    PanelHost::show();
    ui->frames(1);
    // One frame after the show the veil is still almost transparent, but it already takes the
    // touch.
    ui->tapOn(*button);
    PanelHost::hide();
    ui->seconds(0.4);
    ui->tapOn(*button);  // still closing: the veil is still there
    EXPECT_EQ(taps, 1);
    // Now 0.9 s after the hide, past the end of the closing, so the button is reachable again.
    ui->seconds(0.5);
    ui->tapOn(*button);
    EXPECT_EQ(taps, 2);
}

TEST_F(SlideDownHostTest, TheShareHostCallsItsFunctionAfterThePopupIsFreed) {
    ShareScreen::init(overlays.get());
    ShareScreen::show();
    ui->seconds(1);
    int calls = 0;
    bool freedWhenCalled = false;
    // The function runs a little after the freeing: at 0.883 s the content is gone but no call has
    // come, and at 55 frames, about 0.917 s, it has.
    ShareScreen::hide([&] {
        ++calls;
        freedWhenCalled = ShareScreen::contentCount() == 0 && screenAlpha() == 1.f;
    });
    ui->frames(53);  // 0.883 s
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ShareScreen::contentCount(), 0);
    ui->frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(freedWhenCalled);

    ShareScreen::show();
    ui->seconds(1);
    // Hiding without a function must not call the one from the earlier hide again.
    ShareScreen::hide();
    ui->seconds(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(SlideDownHostTest, TheShareRibbonsCloseAndHandOverTheWinnerScreensShare) {
    ShareScreen::init(overlays.get());
    int tweets = 0;
    ShareScreen::shareTwitterScreenshot = [&] { ++tweets; };
    ShareScreen::show();
    ui->seconds(1);
    auto* popup = dynamic_cast<SharePopup*>(ShareScreen::currentPopup());
    ASSERT_NE(popup, nullptr);
    ui->tapOn(*popup->tweetRibbon());
    EXPECT_FALSE(ShareScreen::isShown());
    ui->seconds(1);
    EXPECT_EQ(tweets, 1);
    // Closing with the close button shares nothing.
    ShareScreen::show();
    ui->seconds(1);
    // Fetched again because the first popup was freed when its closing ended.
    popup = dynamic_cast<SharePopup*>(ShareScreen::currentPopup());
    ui->tapOn(*popup->header().closeButton());
    ui->seconds(2);
    EXPECT_EQ(tweets, 1);
    EXPECT_EQ(ShareScreen::contentCount(), 0);
}

}  // namespace
}  // namespace zt::game::test
