/*
 * Steps a Juggler by hand in sixtieths of a second and checks on which step delayed calls fire,
 * repeat or are dropped. Time moves only through advanceTime, so a delay in seconds becomes a
 * countable number of steps. The lambdas write to locals, which must live as long as the juggler
 * is stepped.
 */
#include <gtest/gtest.h>

#include "platform/anim/Juggler.h"
#include "platform/display/Sprite.h"

namespace zt {
namespace {

constexpr double kFrame = 1.0 / 60;

void frames(Juggler& j, int n) {
    for (int i = 0; i < n; ++i) j.advanceTime(kFrame);
}

// 0.02 s is 1.2 steps, so the call waits for step 2, while a zero delay still needs one step.
TEST(DelayedCall, FiresOnTheFrameItsDelayEnds) {
    struct Case {
        double delay;
        int frame;
    } cases[] = {{0.5, 30}, {1.0, 60}, {0.1, 6}, {0, 1}, {1.0 / 60, 1}, {0.02, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        Juggler j;
        int firedAt = -1, frame = 0;
        j.delayedCall([&] { firedAt = frame; }, c.delay);
        for (frame = 1; frame <= 70; ++frame) j.advanceTime(kFrame);
        EXPECT_EQ(firedAt, c.frame);
    }
}

TEST(DelayedCall, ACallTiedToATargetDiesWithItAndOneWithoutOutlivesIt) {
    Juggler j;
    int tied = 0, free = 0;
    auto popup = std::make_shared<Sprite>();
    j.delayedCall([&] { ++tied; }, 0.5, popup);
    j.delayedCall([&] { ++free; }, 0.5);
    frames(j, 10);
    popup.reset();  // the popup closes before its steps are due
    // 40 steps in all, past step 30 where both calls are due.
    frames(j, 30);
    EXPECT_EQ(tied, 0);
    EXPECT_EQ(free, 1);
    EXPECT_EQ(j.size(), 0u);
}

TEST(DelayedCall, RepeatingCallsRunTheirCountAndRemovalStopsThem) {
    Juggler j;
    int ticks = 0;
    auto d = std::make_shared<DelayedCall>([&] { ++ticks; }, 0.1);
    d->repeatCount(3);
    j.add(d);
    frames(j, 60);
    EXPECT_EQ(ticks, 3);

    auto owner = std::make_shared<Sprite>();
    int forever = 0;
    auto f = std::make_shared<DelayedCall>([&] { ++forever; }, 0.1, owner);
    // A count of 0 repeats without end: 30 steps at 6 per tick give 5.
    f->repeatCount(0);
    j.add(f);
    frames(j, 30);
    EXPECT_EQ(forever, 5);
    EXPECT_TRUE(j.containsDelayedCalls(owner.get()));
    j.removeDelayedCalls(owner.get());
    frames(j, 30);
    EXPECT_EQ(forever, 5);
}

TEST(DelayedCall, CallsAddedOrRemovedDuringAStepTakeEffectAtOnceButNewOnesWait) {
    Juggler j;
    std::vector<std::string> order;
    // Captured by reference, because the id exists only after the first call is already queued.
    AnimationId second = 0;
    j.delayedCall([&] {
        order.push_back("first");
        j.remove(second);
        j.delayedCall([&] { order.push_back("added"); }, 0);
    }, 0);
    second = j.delayedCall([&] { order.push_back("second"); }, 0);
    j.advanceTime(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    j.advanceTime(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "added"}));
}

TEST(DelayedCall, PurgeDropsEverything) {
    Juggler j;
    int calls = 0;
    for (int i = 0; i < 5; ++i) j.delayedCall([&] { ++calls; }, 0.1);
    j.purge();
    frames(j, 10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(j.size(), 0u);
}

}  // namespace
}  // namespace zt
