/*
 * Checks how position, pivot, scale, rotation and clipping combine into bounds and point
 * conversions. The tests build small trees, set the transform properties and compare rectangles or
 * points worked out by hand, in the parent's space, a sibling's space or that of the whole stage.
 * The later ones cover the setters themselves: sizes turned into scales, values that are refused,
 * and angles that wrap. Rectangles go through one helper with a small tolerance, since float sines
 * and cosines are not exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace zt {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Compares part by part and names the part, so a failure tells which of the four numbers is off.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3) << "x";
    EXPECT_NEAR(r.y, y, 1e-3) << "y";
    EXPECT_NEAR(r.width, w, 1e-3) << "width";
    EXPECT_NEAR(r.height, h, 1e-3) << "height";
}

// The pivot is the local point that lands on the position, and scale and rotation work around it.
// With the pivot at (50,25) and position (10,20) the left edge is 10-50 = -40 and the top is 20-25
// = -5. Scaling by (2, 0.5) about that pivot at the origin gives -50*2 = -100 and -25*0.5 = -12.5.
// A quarter turn sends (x,y) to (-y,x), so a 100x50 quad covers x -50..0 and y 0..100.
TEST(DisplayTransform, BoundsInParentFollowPivotScaleRotationAndMirroring) {
    struct Case {
        const char* what;
        float x, y, pivotX, pivotY, scaleX, scaleY, rotation;
        Rect expected;
    } cases[] = {
        {"plain", 10, 20, 0, 0, 1, 1, 0, {10, 20, 100, 50}},
        {"pivot at centre", 10, 20, 50, 25, 1, 1, 0, {-40, -5, 100, 50}},
        {"scaled about the pivot", 0, 0, 50, 25, 2, 0.5f, 0, {-100, -12.5f, 200, 25}},
        {"mirrored about x", 100, 0, 0, 0, -1, 1, 0, {0, 0, 100, 50}},
        {"mirrored about its centre", 0, 0, 50, 25, -1, -1, 0, {-50, -25, 100, 50}},
        {"quarter turn", 0, 0, 0, 0, 1, 1, kPi / 2, {-50, 0, 50, 100}},
        {"quarter turn about the centre", 0, 0, 50, 25, 1, 1, kPi / 2, {-25, -50, 50, 100}},
        {"half turn", 0, 0, 0, 0, 1, 1, kPi, {-100, -50, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite parent;
        auto q = std::make_shared<Quad>(100, 50);
        parent.addChild(q);
        q->setPosition(c.x, c.y);
        q->setPivot(c.pivotX, c.pivotY);
        q->setScaleX(c.scaleX);
        q->setScaleY(c.scaleY);
        q->setRotation(c.rotation);
        expectRect(q->bounds(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
        // Width and height are those of the transformed box as the parent sees it, so after a
        // quarter turn the 100 wide quad reports 50.
        EXPECT_NEAR(q->width(), c.expected.width, 1e-3);
        EXPECT_NEAR(q->height(), c.expected.height, 1e-3);
    }
}

// The pivot (20,10) falls on inner's origin, which lies at (10,5) in outer. Mirroring gives x =
// 200-10 = 190 and y = 100+5 = 105, and inner's own rotation and scale do not move that point. A
// point 20 further right in the quad comes out at about x = 190 - 20*1.5*cos(30 degrees) = 164.
TEST(DisplayTransform, MirroringMapsPointsToTheOtherSideAndBackAgain) {
    Stage stage(480, 320);
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    auto q = std::make_shared<Quad>(40, 20);
    stage.addChild(outer);
    outer->addChild(inner);
    inner->addChild(q);
    outer->setPosition(200, 100);
    outer->setScaleX(-1);  // mirrored group
    inner->setPosition(10, 5);
    inner->setRotation(kPi / 6);
    inner->setScale(1.5f);
    q->setPivot(20, 10);

    Point g = q->localToGlobal({20, 10});  // the quad's pivot sits at inner's origin
    EXPECT_NEAR(g.x, 190, 1e-3);
    EXPECT_NEAR(g.y, 105, 1e-3);
    Point right = q->localToGlobal({40, 10});  // local right lies to the left on screen
    EXPECT_LT(right.x, g.x);
    // The third point lies outside the quad: conversion works for any position, not just for
    // points the object covers.
    for (Point p : {Point{0, 0}, Point{40, 20}, Point{-7.5f, 13}}) {
        Point back = q->globalToLocal(q->localToGlobal(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
}

// In root, q covers (100,0) to (110,10). Seen from b, at (0,50) with scale 2, that becomes (100/2,
// (0-50)/2) = (50,-25) with a size of 10/2 = 5.
TEST(DisplayTransform, BoundsInASiblingsSpaceGoThroughTheCommonAncestor) {
    Sprite root;
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    auto q = std::make_shared<Quad>(10, 10);
    root.addChild(a);
    root.addChild(b);
    a->addChild(q);
    a->setPosition(100, 0);
    b->setPosition(0, 50);
    b->setScale(2);
    expectRect(q->getBounds(b.get()), 50, -25, 5, 5);
    expectRect(q->getBounds(&root), 100, 0, 10, 10);
    // In its own space no transform applies, so a's offset must not show.
    expectRect(q->getBounds(q.get()), 0, 0, 10, 10);
    // The empty sprite b counts with its origin.
    expectRect(root.getBounds(&root), 0, 0, 110, 50);
}

TEST(DisplayTransform, EmptyContainerHasAZeroSizedBoundsAtItsOrigin) {
    Sprite parent;
    auto empty = std::make_shared<Sprite>();
    parent.addChild(empty);
    empty->setPosition(30, 40);
    expectRect(empty->bounds(), 30, 40, 0, 0);
}

// The clip rectangle is given in the box's own space: the 200x200 quad is cut down to
// (50,50,20,30), and the box's position then moves that to (60,60).
TEST(DisplayTransform, ClipRectLimitsTheBounds) {
    Sprite parent;
    auto box = std::make_shared<Sprite>();
    box->addChild(std::make_shared<Quad>(200, 200));
    parent.addChild(box);
    box->setPosition(10, 10);
    box->setClipRect(Rect{50, 50, 20, 30});
    expectRect(box->bounds(), 60, 60, 20, 30);
}

// Asking for a size changes the scale and not the quad: 50 out of 100 gives a magnitude of 0.5,
// and the minus sign of the mirror stays. The height goes from 50 to 100, hence 2.
TEST(DisplayTransform, SettingWidthAndHeightScalesAndKeepsAMirror) {
    Sprite parent;
    auto q = std::make_shared<Quad>(100, 50);
    parent.addChild(q);
    q->setScaleX(-1);
    q->setWidth(50);
    q->setHeight(100);
    EXPECT_FLOAT_EQ(q->scaleX(), -0.5f);
    EXPECT_FLOAT_EQ(q->scaleY(), 2);
    EXPECT_FLOAT_EQ(q->width(), 50);
    // At scale 0 the current width is 0 too, so dividing the new width by it gives nothing usable.
    // The scale has to come from the unscaled width, here 25/100.
    q->setScale(0);  // a collapsed object can still be given a size
    q->setWidth(25);
    EXPECT_FLOAT_EQ(q->width(), 25);
}

// A refused value leaves the old one in place, which is why position x is still 5 and not 0.
// Infinity is refused in the same way as NaN.
TEST(DisplayTransform, ValuesThatAreNotNumbersAreIgnored) {
    Quad q(10, 10);
    q.setPosition(5, 6);
    q.setX(std::nanf(""));
    q.setScaleY(INFINITY);
    q.setRotation(std::nanf(""));
    q.setAlpha(std::nanf(""));
    EXPECT_EQ(q.x(), 5);
    EXPECT_EQ(q.scaleY(), 1);
    EXPECT_EQ(q.rotation(), 0);
    EXPECT_EQ(q.alpha(), 1);
    q.setAlpha(3);
    EXPECT_EQ(q.alpha(), 1);
}

// 270 degrees is stored as 270-360 = -90.
TEST(DisplayTransform, RotationStaysWithinHalfATurnEitherWay) {
    Quad q(1, 1);
    q.setRotation(3 * kPi / 2);
    EXPECT_NEAR(q.rotation(), -kPi / 2, 1e-5);
    q.setRotation(0);
    // Each step starts from the stored, already wrapped angle, so the loop crosses the half turn
    // many times and would show a jump made by the wrapping.
    for (int i = 0; i < 3600; ++i) q.setRotation(q.rotation() + kPi / 180);
    EXPECT_LE(std::abs(q.rotation()), kPi + 1e-5);
    // The cosine ignores whole turns and forgives the rounding summed up over 3600 additions: 1e-3
    // allows about 0.045 radians.
    EXPECT_NEAR(std::cos(q.rotation()), 1, 1e-3);  // 10 full turns end where they began
}

}  // namespace
}  // namespace zt
