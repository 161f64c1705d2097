/*
 * Sends simulated touches through a Stage to a pad carrying a Press and to a Button, and checks
 * how they shrink, come back to rest and count taps. Touches enter by stage.processTouch as a
 * finger id, a phase and a point; the tests then read the tap count, the scale and the position.
 * The fixture builds a fresh stage and pad for each test, but the loops inside tests reuse one
 * widget, so each round has to leave it enabled with its count back at zero.
 */
#include <gtest/gtest.h>

#include "platform/display/Button.h"
#include "platform/display/Press.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

namespace zt {
namespace {

// A 100 x 100 pad at (100, 100) pressed by the shared press at 90 %.
struct PressFixture : ::testing::Test {
    struct Pad : Sprite {
        Pad() {
            addChild(std::make_shared<Quad>(100, 100));
            // The bare pointer to the pad is enough, as the press is a member of that same pad. A
            // shared pointer to the pad does not exist yet inside its constructor.
            press.onTap([this] { ++taps; });
            press.listen();
        }
        // Members are initialised before the constructor's body runs, so the body can already use
        // the press although it is declared below.
        Press press{*this, 0.9f};
        int taps = 0;
    };
    // The pad now covers 100 to 200 on both axes: (150, 150) is its centre, (150, 260) and (400,
    // 300) miss it.
    void SetUp() override {
        pad = std::make_shared<Pad>();
        pad->setPosition(100, 100);
        stage.addChild(pad);
    }
    // Position counts as much as scale: shrinking about the centre also shifts x and y, from 100
    // to 105 at 90 %. Holds only for a pad resting at (100, 100) with scale 1.
    void expectAtRest(const char* what) {
        EXPECT_FALSE(pad->press.pressed()) << what;
        EXPECT_FLOAT_EQ(pad->scaleX(), 1) << what;
        EXPECT_FLOAT_EQ(pad->scaleY(), 1) << what;
        EXPECT_FLOAT_EQ(pad->x(), 100) << what;
        EXPECT_FLOAT_EQ(pad->y(), 100) << what;
    }
    // A full tap at the pad's centre: whether it was pressed and tapped.
    void expectAFreshTapWorks(const char* what) {
        // Finger 7 is used by no other touch here, so the tap cannot lean on what finger 0 left
        // behind.
        const int before = pad->taps;
        stage.processTouch(7, TouchPhase::BEGAN, 150, 150);
        EXPECT_TRUE(pad->press.pressed()) << what << ": the next touch presses again";
        stage.processTouch(7, TouchPhase::ENDED, 150, 150);
        EXPECT_EQ(pad->taps, before + 1) << what << ": the next touch taps";
        expectAtRest(what);
    }
    Stage stage{480, 320};
    std::shared_ptr<Pad> pad;
};

TEST_F(PressFixture, APressShrinksAboutTheCentreAndAReleaseRestoresAndTaps) {
    stage.processTouch(0, TouchPhase::BEGAN, 150, 150);
    EXPECT_TRUE(pad->press.pressed());
    EXPECT_FLOAT_EQ(pad->scaleX(), 0.9f);
    // The pressed pad spans 105 to 195. Shrunk about its top left corner it would be centred at
    // 145 instead.
    const Rect b = pad->getBounds(nullptr);
    EXPECT_FLOAT_EQ(b.x + b.width / 2, 150);
    EXPECT_FLOAT_EQ(b.y + b.height / 2, 150);
    stage.processTouch(0, TouchPhase::ENDED, 150, 150);
    EXPECT_EQ(pad->taps, 1);
    expectAtRest("after the tap");
}

// The press multiplies the scale at rest: 2 x 0.9 = 1.8, and the width goes from 200 to 180. The
// release must return to 2, not to 1.
TEST_F(PressFixture, APressWithAPivotOrAScaleAtRestShrinksAboutItsOwnCentre) {
    pad->setPivot(50, 50);
    pad->setScale(2);
    pad->setPosition(200, 160);
    const Rect before = pad->getBounds(nullptr);
    stage.processTouch(0, TouchPhase::BEGAN, 200, 160);
    EXPECT_FLOAT_EQ(pad->scaleX(), 1.8f);
    const Rect shrunk = pad->getBounds(nullptr);
    EXPECT_FLOAT_EQ(shrunk.x + shrunk.width / 2, before.x + before.width / 2);
    EXPECT_FLOAT_EQ(shrunk.width, before.width * 0.9f);
    stage.processTouch(0, TouchPhase::ENDED, 200, 160);
    EXPECT_FLOAT_EQ(pad->scaleX(), 2);
    EXPECT_FLOAT_EQ(pad->x(), 200);
}

// Every way a press can be cut short: the widget comes back to rest, nothing
// is tapped, and the very next touch presses and taps as usual.
TEST_F(PressFixture, EveryCutShortPressRestoresTheWidgetAndTheNextTouchWorks) {
    struct Case {
        const char* what;
        std::function<void(PressFixture&)> cut;
    };
    const std::vector<Case> cases = {
        {"a stray past the margin", [](PressFixture& f) { f.stage.processTouch(0, TouchPhase::MOVED, 150, 260); }},
        {"the app going to the background", [](PressFixture& f) { f.stage.cancelTouches(); }},
        {"the touch cancelled by its id", [](PressFixture& f) { f.stage.processTouch(0, TouchPhase::CANCELLED, 0, 0); }},
        {"the same finger reported down again elsewhere",
         [](PressFixture& f) { f.stage.processTouch(0, TouchPhase::BEGAN, 400, 300); }},
        {"the widget switched off", [](PressFixture& f) { f.pad->press.setEnabled(false); }},
        {"the widget taken off the stage",
         [](PressFixture& f) {
             // The fixture's own pointer keeps the pad alive while it has no parent.
             f.pad->removeFromParent();
             f.stage.addChild(f.pad);
         }},
        {"the press stopped listening",
         [](PressFixture& f) {
             f.pad->press.stopListening();
             f.pad->press.listen();
         }},
    };
    for (const Case& c : cases) {
        pad->press.setEnabled(true);
        stage.processTouch(0, TouchPhase::BEGAN, 150, 150);
        ASSERT_TRUE(pad->press.pressed()) << c.what;
        c.cut(*this);
        // Checked before the switch-on and the late end below, so the cut alone must have restored
        // the pad.
        expectAtRest(c.what);
        pad->press.setEnabled(true);
        // The late end lands on an enabled pad, so it is the lost press, not a disabled state,
        // that prevents the tap.
        stage.processTouch(0, TouchPhase::ENDED, 150, 150);
        EXPECT_EQ(pad->taps, 0) << c.what << ": a cut press never taps";
        expectAFreshTapWorks(c.what);
        pad->taps = 0;
    }
}

TEST_F(PressFixture, ATouchWhoseEndNeverArrivesIsLetGoOnTheNextFrame) {
    stage.processTouch(0, TouchPhase::BEGAN, 150, 150);
    // The piece the finger is on is rebuilt during the press: the touch's
    // target is off the stage and its end reaches nobody.
    pad->removeChildAt(0);
    // The new quad fills the same area, so later touches at (150, 150) hit the pad again; only the
    // old touch has lost its target.
    pad->addChild(std::make_shared<Quad>(100, 100));
    stage.processTouch(0, TouchPhase::ENDED, 150, 150);
    stage.advanceFrame();
    EXPECT_EQ(pad->taps, 0);
    expectAtRest("a frame after the lost end");
    expectAFreshTapWorks("after a lost end");
}

TEST_F(PressFixture, ASecondFingerDuringAPressIsIgnoredAndOnlyThePressingOneTaps) {
    stage.processTouch(0, TouchPhase::BEGAN, 150, 150);
    // This is the shifted x of the pressed pad, not its place at rest, so a second shift would
    // show.
    const float x = pad->x();
    stage.processTouch(1, TouchPhase::BEGAN, 160, 160);
    EXPECT_FLOAT_EQ(pad->x(), x);
    stage.processTouch(1, TouchPhase::ENDED, 160, 160);
    EXPECT_EQ(pad->taps, 0) << "the second finger's end taps nothing";
    EXPECT_TRUE(pad->press.pressed());
    stage.processTouch(0, TouchPhase::ENDED, 150, 150);
    EXPECT_EQ(pad->taps, 1);
}

TEST_F(PressFixture, AWidgetMovedByATweenDuringThePressKeepsThatMove) {
    stage.processTouch(0, TouchPhase::BEGAN, 150, 150);
    // The pressed pad stands at 105 and moves to 135. The release takes back only its own shift of
    // 5, which leaves 130.
    pad->setX(pad->x() + 30);  // an entry tween still running
    stage.processTouch(0, TouchPhase::ENDED, 150, 150);
    EXPECT_FLOAT_EQ(pad->x(), 130);
    EXPECT_FLOAT_EQ(pad->y(), 100);
}

TEST(PressButton, AButtonCutShortByDeactivationOrDisablingIsUpAndPressesAgain) {
    Stage stage(480, 320);
    auto button = std::make_shared<Button>(Texture::fromColor(100, 40, 0xFF0000));
    stage.addChild(button);
    int triggered = 0;
    button->addEventListener(Event::TRIGGERED, [&](Event&) { ++triggered; });
    // Round 0 cancels the touches, round 1 disables the button; both then get the late end of
    // finger 0 before finger 1 makes a clean tap.
    for (int round = 0; round < 2; ++round) {
        stage.processTouch(0, TouchPhase::BEGAN, 50, 20);
        ASSERT_TRUE(button->isDown());
        if (round == 0)
            stage.cancelTouches();
        else
            button->setEnabled(false);
        EXPECT_FALSE(button->isDown());
        EXPECT_FLOAT_EQ(button->getChildAt(0)->scaleX(), 1) << "the face is full size again";
        button->setEnabled(true);
        stage.processTouch(0, TouchPhase::ENDED, 50, 20);
        EXPECT_EQ(triggered, 0);
        stage.processTouch(1, TouchPhase::BEGAN, 50, 20);
        stage.processTouch(1, TouchPhase::ENDED, 50, 20);
        EXPECT_EQ(triggered, 1) << "round " << round;
        triggered = 0;
    }
}

}  // namespace
}  // namespace zt
