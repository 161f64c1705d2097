/*
 * Drives tweens through a Juggler in steps of a sixtieth of a second and compares the animated
 * properties and callback counts with values worked out by hand. A tween is configured, added to
 * the juggler and then moved only by advanceTime. The later tests check the easing curves on their
 * own, without a juggler. Error handlers and log hooks are process-wide and capture locals, so a
 * test that sets one clears it again before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/anim/Juggler.h"
#include "platform/app/Errors.h"
#include "platform/display/Quad.h"
#include "platform/util/Log.h"

namespace zt {
namespace {

constexpr double kFrame = 1.0 / 60;

void frames(Juggler& j, int n) {
    for (int i = 0; i < n; ++i) j.advanceTime(kFrame);
}

TEST(Tween, ALinearTweenEndsExactlyOnItsLastFrameAndCompletesOnce) {
    Juggler j;
    auto q = std::make_shared<Quad>(10, 10);
    q->setX(100);
    int completed = 0, updates = 0;
    auto t = Tween::create(q, 0.5);
    t->animate(TweenProp::X, 160).onUpdate([&] { ++updates; }).onComplete([&] { ++completed; });
    j.add(t);
    // Half of the 30 steps: 100 + 60 * 0.5 = 130.
    frames(j, 15);
    EXPECT_NEAR(q->x(), 130, 1e-3);
    frames(j, 14);
    EXPECT_EQ(completed, 0);
    frames(j, 1);  // frame 30 = 0.5 s
    EXPECT_FLOAT_EQ(q->x(), 160);
    EXPECT_EQ(completed, 1);
    // The last step counts as an update too, so the total equals the number of steps.
    EXPECT_EQ(updates, 30);
    frames(j, 10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(j.size(), 0u);
}

TEST(Tween, TheDelayHoldsTheStartAndStartValuesAreReadWhenItEnds) {
    Juggler j;
    auto q = std::make_shared<Quad>(10, 10);
    int started = 0;
    auto t = Tween::create(q, 1.0);
    t->animate(TweenProp::ALPHA, 0).delay(0.5).onStart([&] { ++started; });
    j.add(t);
    frames(j, 10);
    q->setAlpha(0.5f);  // changed during the delay: the tween starts from here
    frames(j, 20);      // 0.5 s: the delay is over, nothing moved yet
    EXPECT_EQ(started, 0);
    EXPECT_FLOAT_EQ(q->alpha(), 0.5f);
    // 30 steps are half of the 1 s duration, so alpha is halfway from 0.5 to 0. Had the start been
    // read when the tween was added, it would be halfway from 1.
    frames(j, 30);
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(q->alpha(), 0.25f, 1e-3);
    frames(j, 30);
    EXPECT_FLOAT_EQ(q->alpha(), 0);
}

TEST(Tween, RepeatWithReverseGoesBackAndForthThenCompletesOnce) {
    Juggler j;
    auto q = std::make_shared<Quad>(10, 10);
    int repeats = 0, completed = 0;
    auto t = Tween::create(q, 0.25);
    // The count covers cycles, not extra runs: three cycles of 15 steps go up, down and up, which
    // leaves y at 30.
    t->animate(TweenProp::Y, 30).repeatCount(3).reverse(true);
    t->onRepeat([&] { ++repeats; }).onComplete([&] { ++completed; });
    j.add(t);
    std::vector<float> ends;
    for (int cycle = 0; cycle < 3; ++cycle) {
        frames(j, 15);
        ends.push_back(q->y());
    }
    EXPECT_EQ(ends, (std::vector<float>{30, 0, 30}));
    // Only the boundaries between cycles report a repeat; the end of the third reports completion
    // instead.
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(completed, 1);
    frames(j, 30);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(q->y(), 30);
}

TEST(Tween, AForeverTweenKeepsRunningUntilRemoved) {
    Juggler j;
    auto q = std::make_shared<Quad>(10, 10);
    int repeats = 0;
    auto t = Tween::create(q, 0.1);
    t->animate(TweenProp::ROTATION, 1).repeatCount(0).onRepeat([&] { ++repeats; });
    j.add(t);
    frames(j, 600);
    // 600 steps are 10 s, or about 100 cycles of 0.1 s. The lower bound leaves room for rounding
    // in the summed step times at the last boundary.
    EXPECT_GE(repeats, 99);
    EXPECT_TRUE(j.containsTweens(q.get()));
    j.removeTweens(q.get());
    EXPECT_FALSE(j.containsTweens(q.get()));
    float r = q->rotation();
    frames(j, 5);
    EXPECT_EQ(q->rotation(), r);
}

TEST(Tween, ATweenTiedToAFreedTargetNeverRunsAgain) {
    Juggler j;
    auto q = std::make_shared<Quad>(10, 10);
    int updates = 0, completed = 0;
    auto t = Tween::create(q, 0.5);
    t->animate(TweenProp::X, 100).onUpdate([&] { ++updates; }).onComplete([&] { ++completed; });
    j.add(t);
    // Drops the test's own reference, which shows that the juggler keeps the tween alive by
    // itself.
    t.reset();
    frames(j, 5);
    EXPECT_EQ(updates, 5);
    q.reset();  // the target is gone; the juggler only holds the tween
    frames(j, 60);
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(j.size(), 0u);
}

TEST(Tween, CustomPropertiesAndJugglerShorthandsWork) {
    Juggler j;
    float volume = 1;
    // Without a target object the tween works purely through the getter and setter given below.
    auto t = Tween::create(nullptr, 1.0, Transitions::EASE_IN);
    t->animate([&] { return volume; }, [&](float v) { volume = v; }, 0);
    j.add(t);
    frames(j, 30);
    EXPECT_NEAR(volume, 1 - 0.125f, 1e-3);  // cubic ease-in at half time
    auto q = std::make_shared<Quad>(10, 10);
    bool done = false;
    // The one SCALE entry drives both scaleX and scaleY. At 0.1 s the tween is over after 6 steps.
    j.tween(q, 0.1, {{TweenProp::SCALE, 2}, {TweenProp::PIVOT_X, 5}}, &Transitions::linear, [&] { done = true; });
    frames(j, 6);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(q->scaleX(), 2);
    EXPECT_FLOAT_EQ(q->scaleY(), 2);
    EXPECT_FLOAT_EQ(q->pivotX(), 5);
    j.tween(q, 0.5, {{TweenProp::Y, 40}}, Transitions::EASE_OUT_QUAD);
    frames(j, 15);
    EXPECT_NEAR(q->y(), 30, 1e-3);  // 0.75 of the way at half time
}

TEST(Tween, AThrowingCallbackIsReportedAndOtherAnimationsGoOn) {
    std::vector<std::string> errors;
    setUncaughtHandler([&](std::exception_ptr e) { errors.push_back(describeUncaught(e)); });
    Juggler j;
    auto q = std::make_shared<Quad>(10, 10);
    // Completes, and throws, on step 3, well before the delayed call on step 6 that has to survive
    // it.
    auto bad = Tween::create(q, 0.05);
    bad->animate(TweenProp::X, 10).onComplete([] { throw std::runtime_error("bad complete"); });
    j.add(bad);
    int calls = 0;
    j.delayedCall([&] { ++calls; }, 0.1);
    frames(j, 6);
    setUncaughtHandler(nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{"bad complete"}));
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(q->x(), 10);
}

TEST(Transitions, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const std::string& name : Transitions::names()) {
        SCOPED_TRACE(name);
        Transition f = Transitions::get(name);
        EXPECT_NEAR(f(0), 0, 1e-5);
        EXPECT_NEAR(f(1), 1, 1e-5);
    }
    EXPECT_GE(Transitions::names().size(), 23u);
}

// The two-part curves squeeze a half curve into each side: easeInOut at 0.25 is half of easeIn at
// 0.5, 0.125 / 2 = 0.0625, and easeOutIn is 0.875 / 2 = 0.4375. easeOutBounce first touches 1 at 1
// / 2.75, and easeInBounce is its mirror image.
TEST(Transitions, CurvesHaveTheirCharacteristicShapes) {
    struct Case {
        const char* name;
        float p, expected;
    } cases[] = {
        {"linear", 0.3f, 0.3f},        {"easeIn", 0.5f, 0.125f},         {"easeOut", 0.5f, 0.875f},
        {"easeInOut", 0.25f, 0.0625f}, {"easeOutIn", 0.25f, 0.4375f},    {"easeInQuad", 0.5f, 0.25f},
        {"easeOutQuad", 0.5f, 0.75f},  {"easeInOutQuad", 0.25f, 0.125f}, {"easeInCubic", 0.5f, 0.125f},
        {"easeOutBounce", 1 / 2.75f, 1}, {"easeInBounce", 1 - 1 / 2.75f, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(Transitions::get(c.name)(c.p), c.expected, 1e-4) << c.name;
    EXPECT_LT(Transitions::easeInBack(0.3f), 0);    // pulls back first
    EXPECT_GT(Transitions::easeOutBack(0.7f), 1);   // overshoots
    EXPECT_GT(Transitions::easeOutElastic(0.1f), 1);
    std::vector<std::string> lines;
    log::setHook([&](const std::string& l) { lines.push_back(l); });
    // An unknown name falls back to the linear curve and leaves one log line, so a misspelt name
    // still animates.
    EXPECT_EQ(Transitions::get("wobbly"), &Transitions::linear);
    log::setHook(nullptr);
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
}  // namespace zt
