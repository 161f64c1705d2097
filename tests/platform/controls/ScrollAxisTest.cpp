/*
 * Exercises the one-dimensional scroll motion alone, without display objects or touches. A test
 * sets a range, then moves the axis by a drag, a flick or an animation. Drags and jumps act at
 * once, while what follows a release happens only in advance(), one frame at a time, until
 * moving() turns false.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/Clock.h"
#include "platform/controls/ScrollAxis.h"

namespace zt {
namespace {

// Runs frames until the axis rests; returns how many it took (capped).
int settle(ScrollAxis& a, int cap = 2000) {
    // A result equal to cap means the axis may not have come to rest; the cap keeps such a failure
    // from hanging the test.
    int n = 0;
    while (a.moving() && n < cap) {
        a.advance(kFrameSeconds);
        ++n;
    }
    return n;
}

ScrollAxis axis(float max) {
    ScrollAxis a;
    a.setRange(0, max);
    return a;
}

TEST(ScrollAxis, DragFollowsTheFingerInsideTheRange) {
    ScrollAxis a = axis(500);
    a.beginDrag();
    a.dragBy(120);
    a.dragBy(-20);
    EXPECT_FLOAT_EQ(a.position(), 100);
    // The argument is the release speed. With 0 and a position inside the range nothing is left to
    // do, so the axis rests without a single advance().
    a.endDrag(0);
    EXPECT_FALSE(a.moving());
    EXPECT_FLOAT_EQ(a.position(), 100);
}

TEST(ScrollAxis, BeyondAnEdgeTheDragStretchesAndSpringsBack) {
    // Movement beyond an edge counts half: -40 from the top gives -20, and 10 past the end at 500
    // gives 505. Even with no release speed the axis must keep moving, to spring back.
    struct Case {
        float start, drag, stretched, restsAt;
    } cases[] = {
        {0, -40, -20, 0},      // pulled down past the top
        {480, 60, 520, 500},   // 20 to the end, then 40 at half
        {500, 10, 505, 500},
    };
    for (const auto& c : cases) {
        ScrollAxis a = axis(500);
        a.jumpTo(c.start);
        a.beginDrag();
        a.dragBy(c.drag);
        EXPECT_FLOAT_EQ(a.position(), c.stretched) << c.start << " " << c.drag;
        a.endDrag(0);
        EXPECT_TRUE(a.moving());
        const int frames = settle(a);
        EXPECT_LT(frames, 120);
        EXPECT_FLOAT_EQ(a.position(), c.restsAt);
    }
}

TEST(ScrollAxis, AFlickCarriesOnAndSlowsToRest) {
    ScrollAxis a = axis(5000);
    a.jumpTo(100);
    a.beginDrag();
    a.dragBy(10);
    a.endDrag(1200);
    ASSERT_TRUE(a.moving());
    float last = a.position();
    // Starts far above any real step so that the first comparison passes.
    float lastStep = 1e9f;
    for (int i = 0; i < 30; ++i) {
        a.advance(kFrameSeconds);
        const float step = a.position() - last;
        EXPECT_GT(step, 0);
        EXPECT_LE(step, lastStep + 1e-3f);  // never speeds up
        lastStep = step;
        last = a.position();
    }
    settle(a);
    EXPECT_FALSE(a.moving());
    // The drag left the axis at 110, so the flick itself must have added more than 190.
    EXPECT_GT(a.position(), 300);
}

TEST(ScrollAxis, AFlickIntoAnEdgeBouncesBackToIt) {
    ScrollAxis a = axis(300);
    a.jumpTo(280);
    a.beginDrag();
    // No dragBy() comes first, which shows that the speed passed here is enough to start the
    // motion.
    a.endDrag(3000);
    float furthest = 0;
    int n = 0;
    while (a.moving() && n++ < 2000) {
        a.advance(kFrameSeconds);
        furthest = std::max(furthest, a.position());
    }
    EXPECT_GT(furthest, 300);  // it overshot the edge...
    EXPECT_FLOAT_EQ(a.position(), 300);  // ...and came back
}

TEST(ScrollAxis, AnimatedScrollReachesItsTargetOnTime) {
    ScrollAxis a = axis(1000);
    a.animateTo(600, 1.0f);
    // A frame is a sixtieth of a second, so 59 frames stop just short of the 1 second duration and
    // the next one must land exactly on the target.
    for (int i = 0; i < 59; ++i) a.advance(kFrameSeconds);
    EXPECT_TRUE(a.moving());
    EXPECT_GT(a.position(), 550);  // ease-out: most of the way already
    EXPECT_LT(a.position(), 600);
    a.advance(kFrameSeconds);
    EXPECT_FALSE(a.moving());
    EXPECT_FLOAT_EQ(a.position(), 600);

    a.animateTo(5000, 0.5f);  // beyond the end: stops at the end
    settle(a);
    EXPECT_FLOAT_EQ(a.position(), 1000);
    a.animateTo(-50, 0);      // no duration: at once
    EXPECT_FALSE(a.moving());
    EXPECT_FLOAT_EQ(a.position(), 0);
}

TEST(ScrollAxis, RangeChangesKeepThePositionInside) {
    ScrollAxis a = axis(1000);
    a.jumpTo(900);
    // Shrinking the range pulls the position from 900 to 400 at once, without an animation or an
    // advance().
    a.setRange(0, 400);
    EXPECT_FLOAT_EQ(a.position(), 400);
    a.setRange(0, -50);  // content smaller than the view
    EXPECT_FLOAT_EQ(a.maximum(), 0);
    EXPECT_FLOAT_EQ(a.position(), 0);
    // An ordinary clamp can pass NaN through, and it would then spoil every later position, so the
    // axis must end on a real number.
    a.jumpTo(std::nanf(""));
    EXPECT_FLOAT_EQ(a.position(), 0);
}

}  // namespace
}  // namespace zt
