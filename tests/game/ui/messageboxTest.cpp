// The message box and the overlay pattern every overlay shares.
#include <gtest/gtest.h>

#include <string>

#include "components/overlays/ErrorScreen.h"
#include "components/overlays/LoadingScreen.h"
#include "platform/display/Quad.h"
#include "support/SeamChecks.h"
#include "topbarStageFixture.h"

using namespace zt::game;

namespace {

// Checks the message box through the static calls of ErrorScreen. One overlay object stays in its
// container; show() fills it with the parts of a showing, and hide() or the show time takes them
// out again. The OK button only sends COMPLETE through the dispatcher, and closing the box is left
// to the listener. Both overlays keep static state that would outlive a test, so the fixture
// resets them before and after each one.
struct MessageBoxFixture : ::testing::Test {
    void SetUp() override {
        // The reset has to come before init(), which does nothing while an instance exists; one
        // left by an earlier test would belong to that test's stage.
        ErrorScreen::resetForTests();
        LoadingScreen::resetForTests();
        ASSERT_TRUE(ui.ok());
        ErrorScreen::init(&ui.root());
        completes = 0;
        listener = ErrorScreen::dispatcher().addEventListener(zt::Event::COMPLETE, [this](zt::Event&) { ++completes; });
    }
    void TearDown() override {
        // The listener captures this fixture, which is destroyed after the test, so it must not
        // stay registered.
        ErrorScreen::dispatcher().removeEventListener(listener);
        ErrorScreen::resetForTests();
        LoadingScreen::resetForTests();
    }
    // As a member the stage is built before SetUp and destroyed after TearDown, so the overlays
    // are reset while their container still exists.
    zt::test::UiStage ui{480, 320};
    int completes = 0;
    zt::ListenerId listener = 0;
};

}  // namespace

TEST_F(MessageBoxFixture, InitMakesOneInstanceAndLaterCallsDoNothing) {
    ErrorScreen* first = ErrorScreen::instance();
    ASSERT_NE(first, nullptr);
    zt::Sprite other;
    ErrorScreen::init(&ui.root());
    EXPECT_EQ(ErrorScreen::instance(), first);
    // Still one child: the second init() added no further overlay to the root.
    EXPECT_EQ(ui.root().numChildren(), 1);
    EXPECT_FALSE(ErrorScreen::isShowing());
    // Hidden, the overlay has no touch area at all.
    EXPECT_EQ(first->numChildren(), 0);
}

TEST_F(MessageBoxFixture, ShowBringsTheOverlayToTheFrontOfItsContainer) {
    LoadingScreen::init(&ui.root());  // created later: lies above the box
    // Index 0 is the back. With two overlays in the root, index 1 is the front.
    ASSERT_EQ(ui.root().getChildIndex(ErrorScreen::instance()), 0);
    ErrorScreen::show("Title", "Message");
    EXPECT_EQ(ui.root().getChildIndex(ErrorScreen::instance()), 1);
    LoadingScreen::show();
    EXPECT_EQ(ui.root().getChildIndex(LoadingScreen::instance()), 1);
    // The box is still showing here, but behind the veil; showing it again must move it forward as
    // well.
    ErrorScreen::show("Again", "Message");
    EXPECT_EQ(ui.root().getChildIndex(ErrorScreen::instance()), 1);
}

TEST_F(MessageBoxFixture, HideReleasesTheShowingsPartsAndASecondHideIsHarmless) {
    ErrorScreen::hide();  // nothing shown: nothing happens
    ErrorScreen::show("There has been a problem", "Something went wrong", -1);
    // Weak pointers watch the parts without keeping them alive; the shared pointer made here is
    // gone at the end of the statement.
    std::weak_ptr<zt::DisplayObject> veil = ErrorScreen::veil()->sharedFromThis();
    std::weak_ptr<zt::DisplayObject> ok = ErrorScreen::okButton()->sharedFromThis();
    ASSERT_TRUE(ErrorScreen::isShowing());
    ErrorScreen::hide();
    // Parts that were let go may wait in the release queue, so it is emptied before the pointers
    // are expected to be expired.
    zt::Stage::drainReleaseQueue();
    EXPECT_FALSE(ErrorScreen::isShowing());
    EXPECT_TRUE(veil.expired());
    EXPECT_TRUE(ok.expired());
    EXPECT_EQ(ErrorScreen::instance()->numChildren(), 0);
    // Between showings there is no box, and box() returns null, so a caller has to know that a
    // showing is up before using it.
    EXPECT_EQ(ErrorScreen::box(), nullptr);
    ErrorScreen::hide();
    EXPECT_FALSE(ErrorScreen::isShowing());
    // The overlay object itself stays in its container.
    EXPECT_EQ(ErrorScreen::instance()->parent(), &ui.root());
}

TEST_F(MessageBoxFixture, ClosesItselfAfterItsShowTimeUnlessShownWithMinusOne) {
    ErrorScreen::show("Error", "No question left");  // the default 4 s
    // The two steps enclose the 4 s: the box is up at 3.9 s and gone at 4.1 s.
    ui.seconds(3.9);
    EXPECT_TRUE(ErrorScreen::isShowing());
    ui.seconds(0.2);
    EXPECT_FALSE(ErrorScreen::isShowing());

    ErrorScreen::show("There has been a problem", "Stays", -1);
    // Far beyond the default show time, so a default applied in place of -1 would be noticed.
    ui.seconds(30);
    EXPECT_TRUE(ErrorScreen::isShowing());
}

TEST_F(MessageBoxFixture, ANewShowReplacesTheOldOneAndItsAutoHideNoLongerApplies) {
    ErrorScreen::show("First", "closes in 2 s", 2);
    ui.seconds(1.5);
    ErrorScreen::show("Second", "stays", -1);
    EXPECT_EQ(ErrorScreen::box()->titleField->text(), "Second");
    // The first box would have closed 0.5 s into the second showing; 5 s goes well past that
    // moment.
    ui.seconds(5);
    EXPECT_TRUE(ErrorScreen::isShowing());
    EXPECT_EQ(ErrorScreen::box()->titleField->text(), "Second");
}

TEST_F(MessageBoxFixture, OkSendsCompleteOnceAndLeavesTheBoxUp) {
    ErrorScreen::show("There has been a problem", "Tap OK", -1);
    ui.frames(2);
    ui.tapOn(*ErrorScreen::okButton());
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(ErrorScreen::isShowing());
    // The box is still up and the button can still be tapped, but its one COMPLETE for this
    // showing is spent.
    ui.tapOn(*ErrorScreen::okButton());
    EXPECT_EQ(completes, 1);
    // A fresh showing rearms it.
    ErrorScreen::show("Again", "Tap OK", -1);
    ui.frames(2);
    ui.tapOn(*ErrorScreen::okButton());
    EXPECT_EQ(completes, 2);
}

TEST_F(MessageBoxFixture, ACallerThatHidesTheBoxFromItsOkHandlerIsSafe) {
    // The handler hides the box, and with it the button, while that button's own tap is still
    // being handled.
    const zt::ListenerId hider =
        ErrorScreen::dispatcher().addEventListener(zt::Event::COMPLETE, [](zt::Event&) { ErrorScreen::hide(); });
    ErrorScreen::show("There has been a problem", "Tap OK", -1);
    ui.frames(2);
    ui.tapOn(*ErrorScreen::okButton());
    // TearDown knows only the fixture's own listener, so this one is taken off here.
    ErrorScreen::dispatcher().removeEventListener(hider);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(ErrorScreen::isShowing());
    // Frames after the hide would bring out a part that is still updated or drawn although it was
    // released.
    ui.frames(2);
}

TEST_F(MessageBoxFixture, TheVeilFadesInAndTakesEveryTouch) {
    auto below = std::make_shared<zt::Quad>(480, 320, 0xFF0000);
    int belowTaps = 0;
    below->addEventListener(zt::Event::TOUCH, [&](zt::Event&) { ++belowTaps; });
    // The quad covers the whole stage and goes in at index 0, behind the overlay, so a tap gets to
    // it only if the veil lets it through.
    ui.root().addChildAt(below, 0);
    ErrorScreen::show("Title", "Message", -1);
    EXPECT_FLOAT_EQ(ErrorScreen::veil()->alpha(), 0);
    // Tapped before any frame, while the veil is still fully transparent: it has to take touches
    // from the moment of the show.
    ui.tap(5, 5);
    EXPECT_EQ(belowTaps, 0);
    ui.seconds(0.35);
    // The fade is over within 0.35 s and ends at 0.85, not at full opacity.
    EXPECT_NEAR(ErrorScreen::veil()->alpha(), 0.85f, 1e-4);
}

TEST_F(MessageBoxFixture, LaysTheBoxOutInTheMiddleOfTheStage) {
    ErrorScreen::show("There has been a problem", "Please go to your device Settings and sign into Facebook there", -1);
    const ErrorScreenBox& b = *ErrorScreen::box();
    // R: 240 x 128 centred on 480 x 320; the box its lower three quarters.
    EXPECT_FLOAT_EQ(b.layout.x, 120);
    EXPECT_FLOAT_EQ(b.layout.y, 96);
    EXPECT_FLOAT_EQ(b.layout.width, 240);
    EXPECT_FLOAT_EQ(b.layout.height, 128);
    // The top quarter of the layout is left for the title: 96 + 128 / 4 = 128. The bottom is the
    // layout's own, 96 + 128 = 224.
    EXPECT_FLOAT_EQ(b.box.y, 128);
    EXPECT_FLOAT_EQ(b.box.bottom(), 224);
    // The pill's pieces join on whole pixels, overlapping by one.
    using zt::test::joinedX;
    using zt::test::joinedY;
    // The caps lie outside the box's width: the left one ends where the box begins, and the right
    // one begins where the box ends.
    EXPECT_FLOAT_EQ(b.topCapL->x() + b.topCapL->width(), b.box.x);
    EXPECT_FLOAT_EQ(b.topCapR->x(), b.box.right());
    EXPECT_TRUE(joinedY(b.topStrip.get(), b.boxQuad.get()));
    EXPECT_TRUE(joinedY(b.boxQuad.get(), b.bottomStrip.get()));
    EXPECT_TRUE(joinedX(b.topCapL.get(), b.topStrip.get()));
    EXPECT_TRUE(joinedX(b.topStrip.get(), b.topCapR.get()));
    EXPECT_TRUE(joinedX(b.sideL.get(), b.boxQuad.get()));
    EXPECT_TRUE(joinedX(b.boxQuad.get(), b.sideR.get()));
    EXPECT_TRUE(joinedY(b.topCapL.get(), b.sideL.get()));
    EXPECT_TRUE(joinedY(b.sideL.get(), b.bottomCapL.get()));
    EXPECT_TRUE(joinedY(b.sideR.get(), b.bottomCapR.get()));
    const auto* ok = ErrorScreen::okButton();
    // A twentieth of the box's width stays free on each side, which leaves nine tenths for the
    // button.
    EXPECT_FLOAT_EQ(ok->x(), b.box.x + 0.05f * b.box.width);
    EXPECT_FLOAT_EQ(ok->buttonWidth(), 0.9f * b.box.width);
    // The button's height is not fixed here; it only has to lie between the end of the message
    // field and the bottom of the box.
    EXPECT_LE(ok->y() + ok->buttonHeight(), b.box.bottom());
    EXPECT_GE(ok->y(), b.messageField->y() + b.messageField->boxHeight());
    // A long message shrinks to fit its field.
    EXPECT_LT(b.messageField->laidOutFontSize(), 20.f);
    // Long enough for the fade to finish, so the picture shows the box at its final opacity.
    ui.seconds(0.4);
    ui.shot("messagebox");
}
