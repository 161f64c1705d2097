/*
 * Checks the life of a display object on a stage and the press handling built on top of it. An
 * object becomes ready on its first frame and is purged when it leaves the stage, once each, and
 * its purge also ends the delayed calls, tweens and listeners tied to it. A probe writes these
 * moments to a log that the tests compare as a whole. The second half sends touches to a clickable
 * box and follows its size, its position and the number of triggers. In both halves a frame has to
 * pass after adding before the object is ready.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Juggler.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "quarn/core/StateGpu.h"
#include "quarn/core/StateGpuClickable.h"

using namespace zt::game::quarn;

namespace {

// Points to the running test's log. A plain pointer lets probes write without holding the fixture,
// and null means that nobody is listening.
std::vector<std::string>* g_log = nullptr;

// Writes its name and the moment to the log when it is constructed, becomes ready and is purged,
// so the order of events can be read from one list.
class Probe : public StateGpu {
public:
    explicit Probe(std::string n) : _n(std::move(n)) { log("construct"); }
    void purge(zt::Event* e) override {
        // Logged before the base class does its work, so the entry stands ahead of whatever the
        // base purge sets off.
        log("purge");
        StateGpu::purge(e);
    }

protected:
    void onReady() override { log("onReady"); }

private:
    void log(const std::string& what) {
        // A probe can outlive its test's log, so without a log it stays silent.
        if (g_log) g_log->push_back(_n + ":" + what);
    }
    std::string _n;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    // The log is declared after the stage and is therefore destroyed before it. Probes still on
    // the stage could then write to a dead list, which clearing the pointer prevents.
    void TearDown() override { g_log = nullptr; }
    std::shared_ptr<zt::Stage> stage = std::make_shared<zt::Stage>(480, 320);
    std::vector<std::string> log;
};

}  // namespace

TEST_F(LifecycleTest, ReadyOnceOnFirstFrameThenPurgeOnRemoval) {
    auto p = std::make_shared<Probe>("a");
    stage->addChild(p);
    EXPECT_EQ(log, (std::vector<std::string>{"a:construct"}));
    stage->advanceFrame();
    // The second frame would log onReady again if it were not limited to the first.
    stage->advanceFrame();
    stage->removeChild(p.get());
    EXPECT_EQ(log, (std::vector<std::string>{"a:construct", "a:onReady", "a:purge"}));
}

TEST_F(LifecycleTest, RemovedBeforeFirstFrameIsPurgedWithoutReady) {
    auto p = std::make_shared<Probe>("a");
    stage->addChild(p);
    stage->removeChild(p.get());
    // The frame after the removal gives a start that was still pending its chance to run; it must
    // have been dropped.
    stage->advanceFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:construct", "a:purge"}));
}

TEST_F(LifecycleTest, ReAddedAfterLifeStartsNothingAgain) {
    auto p = std::make_shared<Probe>("a");
    stage->addChild(p);
    stage->advanceFrame();
    stage->removeChild(p.get());
    // An object has one life. Put back on the stage after its purge it gets neither a second
    // onReady nor a second purge, so a screen to be shown again has to be built anew.
    stage->addChild(p);
    stage->advanceFrame();
    stage->removeChild(p.get());
    EXPECT_EQ(log, (std::vector<std::string>{"a:construct", "a:onReady", "a:purge"}));
}

TEST_F(LifecycleTest, ChildrenOfARemovedScreenArePurgedToo) {
    auto parent = std::make_shared<Probe>("p");
    auto child = std::make_shared<Probe>("c");
    parent->addChild(child);
    stage->addChild(parent);
    stage->advanceFrame();
    stage->removeChild(parent.get());
    // Only the presence of the child's entries is checked; the order between parent and child is
    // left open.
    EXPECT_NE(std::find(log.begin(), log.end(), "c:onReady"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "c:purge"), log.end());
}

TEST_F(LifecycleTest, AScreenThatLeftTheStageGetsNoDelayedCallTweenEndOrManagerEvent) {
    // The screen is still held (a release queue, a stray reference) after
    // its removal: nothing it set up may reach it any more.
    zt::Juggler juggler;
    zt::EventDispatcher manager;
    auto screen = std::make_shared<Probe>("s");
    auto part = std::make_shared<zt::Quad>(10, 10);
    screen->addChild(part);
    stage->addChild(screen);
    stage->advanceFrame();
    int calls = 0;
    // The call is tied to the screen passed as the last argument, which is how the screen's
    // removal can find and cancel it.
    juggler.delayedCall([&] { ++calls; }, 0.4, screen);
    // The tween runs on a child, not on the screen, so the clean-up has to reach down to the
    // children.
    juggler.tween(part, 0.3, {{zt::TweenProp::ALPHA, 0.f}}, &zt::Transitions::linear, [&] { ++calls; });
    // Listening through the screen ties the listener to its life, although the manager that sends
    // the event lives on.
    screen->listenTo(manager, "complete", [&](zt::Event&) { ++calls; });
    stage->removeChild(screen.get());
    // One second is past both the tween's 0.3 s and the call's 0.4 s, so either would have counted
    // if it were still there.
    juggler.advanceTime(1);
    manager.dispatchEventWith("complete");
    EXPECT_EQ(calls, 0);
    // An empty juggler shows that both entries were taken out, not just silenced.
    EXPECT_EQ(juggler.size(), 0u);
    EXPECT_FLOAT_EQ(part->alpha(), 1) << "the part's tween stopped with its screen";
}

namespace {

// The smallest clickable: a square of 100 units that gives it an area to touch.
class Box : public StateGpuClickable {
public:
    Box() {
        auto q = std::make_shared<zt::Quad>(100, 100);
        addChild(q);
    }
};

struct ClickFixture : ::testing::Test {
    void SetUp() override {
        box = std::make_shared<Box>();
        // The box covers 100 to 200 in both directions, so a touch at 150, 150 hits its centre and
        // distances to its right edge count from 200.
        box->setPosition(100, 100);
        stage->addChild(box);
        // The box has to be ready before the touches come, so one frame passes first.
        stage->advanceFrame();
        box->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) { ++triggered; });
    }
    std::shared_ptr<zt::Stage> stage = std::make_shared<zt::Stage>(480, 320);
    std::shared_ptr<Box> box;
    int triggered = 0;
};

}  // namespace

TEST_F(ClickFixture, PressShrinksToNinetyFivePercentCentredAndReleaseTriggers) {
    stage->processTouch(0, zt::TouchPhase::BEGAN, 150, 150);
    EXPECT_FLOAT_EQ(box->scaleX(), 0.95f);
    // About the centre: the 100-unit box moves in by 2.5 units on each side.
    EXPECT_NEAR(box->x(), 100 + 100 * 0.025f, 1e-3);
    EXPECT_NEAR(box->y(), 100 + 100 * 0.025f, 1e-3);
    stage->processTouch(0, zt::TouchPhase::ENDED, 150, 150);
    EXPECT_EQ(triggered, 1);
    // Letting go restores size and position exactly, so repeated taps don't make the box drift.
    EXPECT_FLOAT_EQ(box->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(box->x(), 100);
}

TEST_F(ClickFixture, ReleaseWithinFiftyPixelsOutsideStillTriggers) {
    stage->processTouch(0, zt::TouchPhase::BEGAN, 150, 150);
    stage->processTouch(0, zt::TouchPhase::MOVED, 240, 150);  // 40 px right of the box
    stage->processTouch(0, zt::TouchPhase::ENDED, 240, 150);
    EXPECT_EQ(triggered, 1);
}

TEST_F(ClickFixture, WanderingBeyondTheMarginDropsThePressForGood) {
    stage->processTouch(0, zt::TouchPhase::BEGAN, 150, 150);
    // x = 260 lies 60 pixels right of the edge at 200, over the margin of 50, and the box springs
    // back at once.
    stage->processTouch(0, zt::TouchPhase::MOVED, 260, 150);  // beyond 50 px
    EXPECT_FLOAT_EQ(box->scaleX(), 1.0f);
    // Coming back inside doesn't take the press up again, so the release in the middle of the box
    // triggers nothing.
    stage->processTouch(0, zt::TouchPhase::MOVED, 150, 150);  // back inside
    stage->processTouch(0, zt::TouchPhase::ENDED, 150, 150);
    EXPECT_EQ(triggered, 0);
}

TEST_F(ClickFixture, SecondTouchDuringAPressIsIgnored) {
    stage->processTouch(0, zt::TouchPhase::BEGAN, 150, 150);
    const float x = box->x();
    // A second finger must not start another press: the box would be shrunk and shifted again from
    // its already pressed state.
    stage->processTouch(1, zt::TouchPhase::BEGAN, 160, 160);
    EXPECT_FLOAT_EQ(box->x(), x);
    EXPECT_FLOAT_EQ(box->scaleX(), 0.95f);
}

TEST_F(ClickFixture, DisabledTouchNeitherShrinksNorTriggers) {
    box->enableTouch = false;
    stage->processTouch(0, zt::TouchPhase::BEGAN, 150, 150);
    EXPECT_FLOAT_EQ(box->scaleX(), 1.0f);
    stage->processTouch(0, zt::TouchPhase::ENDED, 150, 150);
    EXPECT_EQ(triggered, 0);
}

TEST_F(ClickFixture, APressCutByDeactivationOrSwitchingTouchOffLetsGoAndTheNextTapWorks) {
    // Runs the same course for both ways to cut a press. Either has to restore the box at once,
    // without waiting for the finger to lift.
    for (bool byDeactivation : {true, false}) {
        stage->processTouch(0, zt::TouchPhase::BEGAN, 150, 150);
        ASSERT_TRUE(box->pressed());
        if (byDeactivation)
            stage->cancelTouches();
        else
            box->enableTouch = false;
        EXPECT_FALSE(box->pressed());
        EXPECT_FLOAT_EQ(box->scaleX(), 1.0f);
        EXPECT_FLOAT_EQ(box->x(), 100);
        box->enableTouch = true;
        // The old finger lifts only now, with touch on again. Its press is gone, so this must not
        // trigger; the count of 1 below comes from the second finger alone.
        stage->processTouch(0, zt::TouchPhase::ENDED, 150, 150);
        stage->processTouch(1, zt::TouchPhase::BEGAN, 150, 150);
        EXPECT_FLOAT_EQ(box->scaleX(), 0.95f) << "the next touch's start is taken";
        stage->processTouch(1, zt::TouchPhase::ENDED, 150, 150);
        EXPECT_EQ(triggered, 1);
        // Back to zero, so the second round counts its own trigger.
        triggered = 0;
    }
}
