/*
 * Drives a ScrollContainer through a real Stage, so touches take the usual path: hit test, button
 * press, then the list taking over once the finger has moved far enough. The fixture's helpers
 * feed touches and frames in step with a manual clock, which makes speed and momentum repeatable.
 * Buttons note their index when triggered, and the list's scroll events are noted in order. Tests
 * compare these two lists with the scroll position to tell a tap from a scroll.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../effects/SoftwareCanvas.h"
#include "platform/app/Clock.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/display/Button.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"

namespace zt {
namespace {

// A stage of 200 x 300 with a vertical list at (0, 0), 200 x 100, of ten
// 200 x 50 buttons (500 high in all).
class ScrollContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setClocks(&clocks);
        list = std::make_shared<ScrollContainer>(200, 100);
        stage.addChild(list);
        auto tex = Texture::fromPixels(test::solidPixels(4, 4, 0xFFFFFF), 4, 4);
        for (int i = 0; i < 10; ++i) {
            auto b = std::make_shared<Button>(tex);
            b->setWidth(200);
            b->setHeight(50);
            b->setY(i * 50.0f);
            // The index is captured by value, so each button reports its own row and not the final
            // value of the loop variable.
            b->addEventListener(Event::TRIGGERED, [this, i](Event&) { triggered.push_back(i); });
            list->addItem(b);
            buttons.push_back(b);
        }
        for (const char* type : {ScrollContainer::SCROLL, ScrollContainer::SCROLL_START,
                                 ScrollContainer::SCROLL_COMPLETE})
            list->addEventListener(type, [this, type](Event&) {
                // Only repeated scroll events are folded. A second scrollStart or scrollComplete
                // in a row is still stored, so an unwanted duplicate makes the comparisons fail.
                if (notices.empty() || notices.back() != type || type != std::string(ScrollContainer::SCROLL))
                    notices.push_back(type);
            });
    }
    void TearDown() override { setClocks(nullptr); }

    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the stage, so that the stage handles the frame with the new
            // time.
            clocks.advanceFrame();
            stage.advanceFrame();
        }
    }
    void touch(TouchPhase phase, float x, float y) { stage.processTouch(1, phase, x, y); }
    // A finger drag from (x, y0) to (x, y1) in `steps` moves, one per frame.
    void drag(float x, float y0, float y1, int steps, bool release = true) {
        // A frame passes before each move, which spreads the distance over time and gives the
        // finger a speed. The release follows the last move directly, so that speed is still
        // fresh: 80 pixels in 2 steps is a flick.
        touch(TouchPhase::BEGAN, x, y0);
        for (int i = 1; i <= steps; ++i) {
            frame();
            touch(TouchPhase::MOVED, x, y0 + (y1 - y0) * i / steps);
        }
        if (release) touch(TouchPhase::ENDED, x, y1);
    }
    void settle() {
        // The limit of 600 frames keeps a list that fails to rest from hanging the test.
        for (int i = 0; i < 600 && list->isScrolling(); ++i) frame();
    }

    ManualClocks clocks;
    Stage stage{200, 300};
    std::shared_ptr<ScrollContainer> list;
    std::vector<std::shared_ptr<Button>> buttons;
    std::vector<int> triggered;
    std::vector<std::string> notices;  // runs of "scroll" folded into one
};

TEST_F(ScrollContainerTest, ATapReachesTheItemUnderTheFinger) {
    // y = 60 falls on button 1, which covers 50 to 100.
    touch(TouchPhase::BEGAN, 100, 60);
    touch(TouchPhase::MOVED, 100, 63);  // a small wobble is still a tap
    touch(TouchPhase::ENDED, 100, 63);
    EXPECT_EQ(triggered, std::vector<int>{1});
    EXPECT_FLOAT_EQ(list->verticalScrollPosition(), 0);
    EXPECT_TRUE(notices.empty());
}

TEST_F(ScrollContainerTest, ADragScrollsAndCancelsThePressItBeganOn) {
    touch(TouchPhase::BEGAN, 100, 80);
    // The press shows immediately, before it is known whether the finger will tap or scroll; the
    // list has to withdraw it later.
    EXPECT_TRUE(buttons[1]->isDown());
    for (int i = 1; i <= 6; ++i) {
        frame();
        touch(TouchPhase::MOVED, 100, 80 - 10.0f * i);
    }
    EXPECT_FALSE(buttons[1]->isDown());  // the press was dropped
    // The full 60 pixels count. The distance spent on recognising the drag is not lost, so the
    // content stays under the finger.
    EXPECT_FLOAT_EQ(list->verticalScrollPosition(), 60);
    touch(TouchPhase::ENDED, 100, 20);
    settle();
    EXPECT_TRUE(triggered.empty());
    EXPECT_GT(list->verticalScrollPosition(), 60);  // momentum carried it on
    EXPECT_EQ(notices, (std::vector<std::string>{"scrollStart", "scroll", "scrollComplete"}));
}

TEST_F(ScrollContainerTest, AFingerDraggedBackOverTheItemStillDoesNotPickIt) {
    touch(TouchPhase::BEGAN, 100, 80);
    frame();
    touch(TouchPhase::MOVED, 100, 40);
    frame();
    touch(TouchPhase::MOVED, 100, 80);  // back where it began
    // The finger is back at its starting point and still over button 1, so its net movement is
    // zero. What matters is that the gesture once became a scroll.
    touch(TouchPhase::ENDED, 100, 80);
    settle();
    EXPECT_TRUE(triggered.empty());
}

TEST_F(ScrollContainerTest, PullingPastTheTopStretchesAndSpringsBack) {
    drag(100, 20, 80, 3);
    EXPECT_LT(list->verticalScrollPosition(), 0);
    // The finger moved 60 pixels down; a position above -60 shows the resistance past the edge.
    EXPECT_GT(list->verticalScrollPosition(), -60);  // only partly
    settle();
    EXPECT_FLOAT_EQ(list->verticalScrollPosition(), 0);
    EXPECT_EQ(notices.back(), "scrollComplete");
}

TEST_F(ScrollContainerTest, AnimatedScrollReachesItsPositionWithStartAndRest) {
    // Ten rows of 50 are 500 high, less the view of 100.
    EXPECT_FLOAT_EQ(list->maxVerticalScrollPosition(), 400);
    list->scrollToPosition(0, 300, 1.0f);
    EXPECT_EQ(notices, std::vector<std::string>{"scrollStart"});
    frame(30);
    EXPECT_GT(list->verticalScrollPosition(), 0);
    EXPECT_LT(list->verticalScrollPosition(), 300);
    EXPECT_TRUE(list->isScrolling());
    frame(30);
    EXPECT_FLOAT_EQ(list->verticalScrollPosition(), 300);
    // The position arrives with the 60th frame; one more is allowed for the completion notice to
    // follow.
    frame();
    EXPECT_EQ(notices, (std::vector<std::string>{"scrollStart", "scroll", "scrollComplete"}));
    EXPECT_FALSE(list->isScrolling());
}

TEST_F(ScrollContainerTest, AScrollAtOnceOnlyReportsThePosition) {
    list->scrollToPosition(0, 5000);  // clamped to the end
    EXPECT_FLOAT_EQ(list->verticalScrollPosition(), 400);
    // Without a duration there is no movement over time, so neither scrollStart nor scrollComplete
    // is sent.
    EXPECT_EQ(notices, std::vector<std::string>{"scroll"});
    list->scrollToPosition(0, 400);   // already there: nothing
    // A duration alone does not start a scroll: with no distance to cover, no scrollStart may
    // appear.
    list->scrollToPosition(0, 400, 1);
    EXPECT_EQ(notices, std::vector<std::string>{"scroll"});
    // The content is shifted by the negative of the scroll position, and the view itself stays
    // put.
    EXPECT_FLOAT_EQ(list->content().y(), -400);
}

TEST_F(ScrollContainerTest, ItemsOutsideTheViewAreClippedAndNotHit) {
    // Button 3 lies at 150..200, below the 100-high view.
    touch(TouchPhase::BEGAN, 100, 160);
    touch(TouchPhase::ENDED, 100, 160);
    EXPECT_TRUE(triggered.empty());
    // Moves button 3 from 150 up to 50, into the view.
    list->scrollToPosition(0, 100);
    touch(TouchPhase::BEGAN, 100, 60);  // now it shows at 50..100
    touch(TouchPhase::ENDED, 100, 60);
    EXPECT_EQ(triggered, std::vector<int>{3});

    test::SoftwareCanvas canvas(200, 300);
    canvas.draw(stage);
    EXPECT_EQ(canvas.rgb(100, 50), 0xFFFFFFu);
    EXPECT_EQ(canvas.rgb(100, 150), 0u);  // nothing drawn below the view
}

TEST_F(ScrollContainerTest, AnUntouchableListTakesNoTouches) {
    list->setTouchable(false);
    drag(100, 80, 20, 6);
    settle();
    EXPECT_FLOAT_EQ(list->verticalScrollPosition(), 0);
    EXPECT_TRUE(triggered.empty());
    EXPECT_TRUE(notices.empty());
}

TEST_F(ScrollContainerTest, AFingerOnAMovingListStopsItWithoutATap) {
    drag(100, 90, 10, 2);  // a fast flick
    frame(3);
    // If the list had already stopped, the touch below would be an ordinary tap and the test would
    // prove nothing.
    ASSERT_TRUE(list->isScrolling());
    touch(TouchPhase::BEGAN, 100, 50);
    const float held = list->verticalScrollPosition();
    frame(10);
    // Ten frames under a resting finger must not move the list, so the momentum is gone and not
    // just paused for a frame.
    EXPECT_FLOAT_EQ(list->verticalScrollPosition(), held);
    touch(TouchPhase::ENDED, 100, 50);
    settle();
    EXPECT_TRUE(triggered.empty());
    EXPECT_EQ(notices.back(), "scrollComplete");
    // Catching the list continues the same scroll: one start and one completion enclose both the
    // flick and the hold.
    EXPECT_EQ(std::count(notices.begin(), notices.end(), "scrollStart"), 1);
}

TEST_F(ScrollContainerTest, ADragWhoseItemIsRemovedEndsInsteadOfHanging) {
    drag(100, 80, 40, 4, false);  // finger still down on button 1
    ASSERT_TRUE(list->isScrolling());
    list->removeItem(buttons[1].get(), true);  // the row goes away mid-drag
    // Releases the fixture's own reference as well, so the button that received the touch can
    // really be destroyed.
    buttons[1].reset();
    // The finger's end will not arrive through the removed button, so the list needs a frame to
    // notice the loss and finish the drag itself.
    frame();
    touch(TouchPhase::ENDED, 100, 40);  // lost: its target is gone
    settle();
    EXPECT_FALSE(list->isScrolling());
    EXPECT_EQ(notices.back(), "scrollComplete");
    // The list answers the next finger as usual.
    const float at = list->verticalScrollPosition();
    drag(100, 90, 60, 3);
    settle();
    EXPECT_GT(list->verticalScrollPosition(), at);
}

TEST_F(ScrollContainerTest, BringsAnItemIntoView) {
    // The item lies below the view, so the list scrolls just far enough for its bottom edge to
    // meet the view's: 300 - 100 = 200.
    list->scrollIntoView(*buttons[5]);  // 250..300
    EXPECT_FLOAT_EQ(list->verticalScrollPosition(), 200);
    list->scrollIntoView(*buttons[4]);  // 200..250: already in view
    EXPECT_FLOAT_EQ(list->verticalScrollPosition(), 200);
    // An item above the view is aligned by its top edge instead, here at 0.
    list->scrollIntoView(*buttons[0]);
    EXPECT_FLOAT_EQ(list->verticalScrollPosition(), 0);
    ScrollHost& host = *list;
    // Makes the call through the ScrollHost interface to show that it reaches the same behaviour:
    // 500 - 100 = 400.
    host.scrollIntoView(*buttons[9]);
    EXPECT_FLOAT_EQ(list->verticalScrollPosition(), 400);
}

TEST(ScrollContainerHorizontal, ScrollsSidewaysOnly) {
    ManualClocks clocks;
    setClocks(&clocks);
    Stage stage(300, 100);
    auto strip = std::make_shared<ScrollContainer>(100, 50);
    stage.addChild(strip);
    strip->addItem(std::make_shared<Quad>(400, 50));
    // The quad is 400 wide in a view of 100, leaving 300 to scroll; its height fits exactly, so
    // there is no vertical range.
    EXPECT_FLOAT_EQ(strip->maxHorizontalScrollPosition(), 300);
    EXPECT_FLOAT_EQ(strip->maxVerticalScrollPosition(), 0);
    EXPECT_FLOAT_EQ(strip->width(), 100);  // its size is the view's
    EXPECT_FLOAT_EQ(strip->height(), 50);
    stage.processTouch(1, TouchPhase::BEGAN, 80, 25);
    for (int i = 1; i <= 4; ++i) {
        clocks.advanceFrame();
        stage.advanceFrame();
        // The finger moves diagonally, 15 pixels each way per frame, and ends at y = 85, below the
        // 50-high strip. The strip keeps following it, but only the 60 pixels sideways count.
        stage.processTouch(1, TouchPhase::MOVED, 80 - 15.0f * i, 25 + 15.0f * i);
    }
    EXPECT_FLOAT_EQ(strip->horizontalScrollPosition(), 60);
    EXPECT_FLOAT_EQ(strip->verticalScrollPosition(), 0);
    stage.processTouch(1, TouchPhase::ENDED, 20, 85);
    // The clock is a local variable here and there is no fixture to tidy up, so the global pointer
    // is cleared before the function returns.
    setClocks(nullptr);
}

}  // namespace
}  // namespace zt
