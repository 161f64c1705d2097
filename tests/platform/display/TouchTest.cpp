/*
 * Drives the stage with hand-made finger samples and checks what reaches sprites, quads and
 * buttons. A sample enters through processTouch with a finger id, a phase and stage coordinates;
 * BEGAN picks the target, and later samples with that id go to the same target until ENDED.
 * Listeners higher up the display tree see the resulting events, which is how the tests record
 * phases and count triggers. The order of samples matters, since a MOVED or ENDED without an
 * earlier BEGAN reports nothing. The label test stands apart: it sends no touches and swaps the
 * label factory shared by buttons.
 */
#include <gtest/gtest.h>

#include "platform/display/Button.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

namespace zt {
namespace {

// The group sits at (50,50) with scale 2, so stage point (70,90) becomes ((70-50)/2, (90-50)/2) =
// (10,20) in the pad's space, and x 450 becomes 200. The second value lies outside the 100 wide
// pad, which shows that the location is converted without being clamped to the target.
TEST(Touch, ATouchKeepsTheTargetItBeganOnAndReportsPositionsInAnySpace) {
    Stage stage(480, 320);
    auto group = std::make_shared<Sprite>();
    auto pad = std::make_shared<Quad>(100, 100);
    stage.addChild(group);
    group->addChild(pad);
    group->setPosition(50, 50);
    group->setScale(2);
    std::vector<std::pair<TouchPhase, Point>> seen;
    // The listener sits on the parent, so the test also depends on the event bubbling up from the
    // pad.
    group->addEventListener(Event::TOUCH, [&](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        // Asking for the group's touch must find one whose target is a descendant, here the pad. A
        // failing ASSERT returns from this lambda and not from the test, so the size check further
        // down is what notices a missing entry.
        const Touch* t = te.getTouch(group.get());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->target, pad.get());
        seen.emplace_back(t->phase, t->getLocation(pad.get()));
    });
    stage.processTouch(3, TouchPhase::BEGAN, 70, 90);
    stage.processTouch(3, TouchPhase::MOVED, 450, 300);  // far outside: same target
    stage.processTouch(3, TouchPhase::ENDED, 450, 300);
    stage.processTouch(3, TouchPhase::MOVED, 70, 90);  // no touch down: nothing
    // Has to be fatal, because the lines below index into the list. Three entries for four samples
    // means that the last MOVED was dropped.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, TouchPhase::BEGAN);
    EXPECT_FLOAT_EQ(seen[0].second.x, 10);
    EXPECT_FLOAT_EQ(seen[0].second.y, 20);
    EXPECT_EQ(seen[1].first, TouchPhase::MOVED);
    EXPECT_FLOAT_EQ(seen[1].second.x, 200);
    EXPECT_EQ(seen[2].first, TouchPhase::ENDED);
    EXPECT_EQ(stage.activeTouchCount(), 0);
}

// An event carries the fingers that are down, not just the one that changed. Finger 1 has no new
// sample when finger 2 lands, so it is listed as STATIONARY.
TEST(Touch, ASecondFingerShowsUpAsStationaryInTheOtherEvents) {
    Stage stage(480, 320);
    auto a = std::make_shared<Quad>(100, 100);
    auto b = std::make_shared<Quad>(100, 100);
    // Moves b to x 200..300, clear of a at 0..100, so that x 10 hits a and x 210 hits b.
    b->setX(200);
    stage.addChild(a);
    stage.addChild(b);
    std::vector<Touch> lastTouches;
    // Copies the touches out, so that they can be examined after the dispatch has ended. b hears
    // about its own finger's press, and the list it receives includes the finger on a.
    b->addEventListener(Event::TOUCH, [&](Event& e) { lastTouches = static_cast<TouchEvent&>(e).touches; });
    stage.processTouch(1, TouchPhase::BEGAN, 10, 10);
    stage.processTouch(2, TouchPhase::BEGAN, 210, 10);
    ASSERT_EQ(lastTouches.size(), 2u);
    TouchEvent e(lastTouches);
    ASSERT_NE(e.getTouch(b.get()), nullptr);
    EXPECT_EQ(e.getTouch(b.get())->phase, TouchPhase::BEGAN);
    ASSERT_NE(e.getTouch(a.get()), nullptr);
    EXPECT_EQ(e.getTouch(a.get())->phase, TouchPhase::STATIONARY);
    // A null target puts no limit on where the touch landed, so the phase alone filters: two
    // touches are down, one of them in BEGAN.
    EXPECT_EQ(e.getTouches(nullptr, TouchPhase::BEGAN).size(), 1u);
}

// A 100x40 button at (100,100) on the stage.
struct ButtonScene {
    Stage stage{480, 320};
    std::shared_ptr<Button> button;
    int triggered = 0;
    // Without a down texture the button shows a press by shrinking; with one it swaps the picture
    // and keeps its size.
    explicit ButtonScene(Texture::Ptr down = nullptr) {
        button = std::make_shared<Button>(Texture::fromColor(100, 40, 0x3366CC), "Play", down);
        button->setPosition(100, 100);
        stage.addChild(button);
        // The listener captures this, so a scene has to stay at its address and must not be copied
        // or moved while its stage can still dispatch.
        stage.addEventListener(Event::TRIGGERED, [this](Event& e) {
            // The stage hears TRIGGERED by bubbling, so the target check keeps the count to this
            // button.
            if (e.target == button.get()) ++triggered;
        });
    }
};

// The button covers x 100..200 and y 100..140. Releasing at x 240 is 40 past the right edge and
// still triggers; y 200 is 60 past the bottom edge and cancels the press. A cancelled press is not
// revived by coming back inside, and a finger that landed elsewhere cannot start one by sliding
// in.
TEST(Touch, AButtonTriggersOnReleaseUnlessThePressWanderedTooFar) {
    struct Step {
        TouchPhase phase;
        float x, y;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int triggered;
    } cases[] = {
        {"tap inside", {{TouchPhase::BEGAN, 150, 120}, {TouchPhase::ENDED, 150, 120}}, 1},
        {"release 40 outside",
         {{TouchPhase::BEGAN, 150, 120}, {TouchPhase::MOVED, 240, 120}, {TouchPhase::ENDED, 240, 120}},
         1},
        {"wander 60 out and back",
         {{TouchPhase::BEGAN, 150, 120}, {TouchPhase::MOVED, 150, 200}, {TouchPhase::MOVED, 150, 120},
          {TouchPhase::ENDED, 150, 120}},
         0},
        {"press begins elsewhere", {{TouchPhase::BEGAN, 10, 10}, {TouchPhase::MOVED, 150, 120},
                                    {TouchPhase::ENDED, 150, 120}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene for each case keeps the trigger count and press state from carrying over.
        ButtonScene s;
        for (const Step& st : c.steps) s.stage.processTouch(1, st.phase, st.x, st.y);
        EXPECT_EQ(s.triggered, c.triggered);
        EXPECT_FALSE(s.button->isDown());
    }
}

// Pressing scales the plain button to 0.9 about its middle: the width goes from 100 to 90 and x
// from 100 to 105, so the centre stays at 150. Scaling about the top left corner would fail the
// centre check.
TEST(Touch, APressedButtonShrinksAboutItsCentreOrShowsItsDownTexture) {
    ButtonScene plain;
    Rect before = plain.button->getBounds(nullptr);
    plain.stage.processTouch(1, TouchPhase::BEGAN, 150, 120);
    Rect pressed = plain.button->getBounds(nullptr);
    EXPECT_NEAR(pressed.width, before.width * 0.9f, 1e-3);
    EXPECT_NEAR(pressed.x + pressed.width / 2, before.x + before.width / 2, 1e-3);
    plain.stage.processTouch(1, TouchPhase::MOVED, 150, 300);  // beyond the margin: back to full size
    EXPECT_NEAR(plain.button->getBounds(nullptr).width, before.width, 1e-3);

    auto down = Texture::fromColor(100, 40, 0x112233);
    ButtonScene textured(down);
    textured.stage.processTouch(1, TouchPhase::BEGAN, 150, 120);
    EXPECT_EQ(textured.button->background()->texture(), down);
    EXPECT_NEAR(textured.button->getBounds(nullptr).width, 100, 1e-3);
    textured.stage.processTouch(1, TouchPhase::ENDED, 150, 120);
    // The release must bring back the very texture the button holds as its up state, not just a
    // similar one.
    EXPECT_EQ(textured.button->background()->texture(), textured.button->upState());
    EXPECT_EQ(textured.triggered, 1);
}

// The press state is checked between BEGAN and ENDED, because after the release it would be false
// for an enabled button too.
TEST(Touch, ADisabledButtonNeitherShrinksNorTriggers) {
    ButtonScene s;
    s.button->setEnabled(false);
    s.stage.processTouch(1, TouchPhase::BEGAN, 150, 120);
    EXPECT_FALSE(s.button->isDown());
    s.stage.processTouch(1, TouchPhase::ENDED, 150, 120);
    EXPECT_EQ(s.triggered, 0);
}

TEST(Touch, AButtonsLabelIsItsTextAndComesFromTheLabelFactory) {
    // The factory is set on the class and not on one button, so it has to be in place before the
    // button is built.
    Button::setLabelFactory([](const std::string& text, float w, float h) {
        auto q = std::make_shared<Quad>(w / 2, h / 2);
        // Putting the text into the name lets the test see which string the factory was given.
        q->setName("label:" + text);
        return q;
    });
    Button b(Texture::fromColor(80, 30, 0xFFFFFF), "Start");
    // Reset before the first assertion, so that a failing ASSERT cannot leave the factory in place
    // for later tests. The button keeps the label it has already made.
    Button::setLabelFactory(nullptr);
    EXPECT_EQ(b.label(), "Start");
    ASSERT_NE(b.labelObject(), nullptr);
    EXPECT_EQ(b.labelObject()->name(), "label:Start");
    EXPECT_FALSE(b.labelObject()->touchable());  // touches go to the button
    // Empty text removes the label object altogether instead of leaving a blank one.
    b.setText("");
    EXPECT_EQ(b.labelObject(), nullptr);
    EXPECT_EQ(b.label(), "");
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// Covers two stages of loss in turn: first the button is off the stage but still alive, then it is
// destroyed.
TEST(Touch, ATargetTakenOffTheStageDuringAPressHearsNoMoreOfIt) {
    Stage stage(480, 320);
    auto button = std::make_shared<Button>(Texture::fromColor(100, 40, 0xFFFFFF));
    stage.addChild(button);
    int triggered = 0;
    // Captures just the counter. A captured shared_ptr to the button would make the button own
    // itself, and the expiry check below would fail.
    button->addEventListener(Event::TRIGGERED, [&](Event&) { ++triggered; });
    stage.processTouch(1, TouchPhase::BEGAN, 10, 10);
    std::weak_ptr<Button> watch = button;
    stage.removeChild(button.get());
    stage.processTouch(1, TouchPhase::ENDED, 10, 10);  // still alive here, but gone from the stage
    EXPECT_EQ(triggered, 0);
    // This drops the test's own reference. Expiry then proves that neither the stage nor its
    // record of the press kept the button alive.
    button.reset();
    EXPECT_TRUE(watch.expired());
    stage.processTouch(2, TouchPhase::BEGAN, 10, 10);  // a destroyed target: nothing to do, no crash
    stage.processTouch(2, TouchPhase::ENDED, 10, 10);
    EXPECT_EQ(stage.activeTouchCount(), 0);
}

}  // namespace
}  // namespace zt
