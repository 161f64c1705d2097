/*
 * Checks the order and the reach of event dispatch: bubbling from a target through its ancestors,
 * stopping, stage and frame events sent down a subtree, and what happens when listeners change
 * things while a dispatch is running. The listeners append to a vector or raise counters, and
 * these are compared after the dispatch has returned, so the tests rely on dispatch being
 * synchronous. The last test covers the rule that keeps the display tree free of cycles.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/app/Errors.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace zt {
namespace {

class EventDispatch : public ::testing::Test {
protected:
    // The handler is global and one test installs a lambda that refers to a local vector, so it
    // must not stay in place after that test.
    void TearDown() override { setUncaughtHandler(nullptr); }
};

TEST_F(EventDispatch, BubblingVisitsTheTargetThenEachAncestor) {
    Stage stage(100, 100);
    auto group = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Quad>(10, 10);
    stage.addChild(group);
    group->addChild(leaf);
    std::vector<std::string> seen;
    // Builds a listener that notes its object's name, with a star when the object is the target
    // itself. While the event bubbles, target stays the leaf and currentTarget moves upwards, so
    // just the leaf gets a star.
    auto note = [&](const char* who) {
        return [&seen, who](Event& e) {
            seen.push_back(std::string(who) + (e.target == e.currentTarget ? "*" : ""));
        };
    };
    leaf->addEventListener("ping", note("leaf"));
    group->addEventListener("ping", note("group"));
    stage.addEventListener("ping", note("stage"));

    leaf->dispatchEventWith("ping", true);
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf*", "group", "stage"}));
    seen.clear();
    // Without bubbling the event stays with its target, although the ancestors have listeners too.
    leaf->dispatchEventWith("ping", false);
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf*"}));
}

TEST_F(EventDispatch, StoppingPropagationEndsAtTheCurrentObjectAndImmediateStopsAtOnce) {
    Sprite group;
    auto leaf = std::make_shared<Quad>(10, 10);
    group.addChild(leaf);
    int groupCalls = 0, secondCalls = 0;
    group.addEventListener("ping", [&](Event&) { ++groupCalls; });
    leaf->addEventListener("ping", [](Event& e) { e.stopPropagation(); });
    leaf->addEventListener("ping", [&](Event&) { ++secondCalls; });
    leaf->dispatchEventWith("ping", true);
    EXPECT_EQ(secondCalls, 1);  // the same object's other listeners still run
    EXPECT_EQ(groupCalls, 0);

    // Clears both listeners of the first half. secondCalls keeps its 1, so if it is still 1 at the
    // end, the new second listener was not reached.
    leaf->removeEventListeners("ping");
    leaf->addEventListener("ping", [](Event& e) { e.stopImmediatePropagation(); });
    leaf->addEventListener("ping", [&](Event&) { ++secondCalls; });
    leaf->dispatchEventWith("ping", true);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(groupCalls, 0);
}

TEST_F(EventDispatch, ListenersRemovedDuringADispatchAreNotCalledAndAddedOnesWait) {
    EventDispatcher d;
    std::vector<int> calls;
    // Captured by reference, because the id is known only once the second listener has been added,
    // after the first one was written.
    ListenerId second = 0;
    d.addEventListener("x", [&](Event&) {
        calls.push_back(1);
        d.removeEventListener(second);
        d.addEventListener("x", [&](Event&) { calls.push_back(4); });
    });
    second = d.addEventListener("x", [&](Event&) { calls.push_back(2); });
    d.addEventListener("x", [&](Event&) { calls.push_back(3); });
    d.dispatchEventWith("x");
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    calls.clear();
    // Listener 1 runs again and adds another 4, which has to wait as well. The result is therefore
    // 1, 3, 4 with a single 4, the one added during the first dispatch.
    d.dispatchEventWith("x");
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 4}));
}

TEST_F(EventDispatch, ListenersAreRemovedByOwnerTypeOrAll) {
    EventDispatcher d;
    // The owners serve as tags through their addresses; their values are not used.
    int owner1 = 0, owner2 = 0;
    int calls = 0;
    d.addEventListener("a", [&](Event&) { ++calls; }, &owner1);
    d.addEventListener("b", [&](Event&) { ++calls; }, &owner1);
    // Adds 10 instead of 1 so that the sum shows who ran: 10 means this listener alone, while 12
    // would mean that nothing had been removed.
    d.addEventListener("a", [&](Event&) { calls += 10; }, &owner2);
    d.removeEventListenersOf(&owner1);
    d.dispatchEventWith("a");
    d.dispatchEventWith("b");
    EXPECT_EQ(calls, 10);
    EXPECT_FALSE(d.hasEventListener("b"));
    d.removeEventListeners();
    EXPECT_FALSE(d.hasEventListener("a"));
}

TEST_F(EventDispatch, AThrowingListenerGoesToTheErrorHandlerAndTheOthersStillRun) {
    std::vector<std::string> errors;
    setUncaughtHandler([&](std::exception_ptr e) { errors.push_back(describeUncaught(e)); });
    EventDispatcher d;
    int after = 0;
    d.addEventListener("x", [](Event&) { throw std::runtime_error("boom"); });
    d.addEventListener("x", [&](Event&) { ++after; });
    // The exception must not leave this call; it goes to the handler installed above, and the
    // dispatch carries on with the next listener.
    d.dispatchEventWith("x");
    EXPECT_EQ(errors, (std::vector<std::string>{"boom"}));
    EXPECT_EQ(after, 1);
}

TEST_F(EventDispatch, AListenerMayDestroyItsOwnDispatcher) {
    auto d = std::make_unique<EventDispatcher>();
    int later = 0;
    // Destroys the dispatcher while its own dispatchEventWith is still running, so the dispatch
    // must not touch members of the dispatcher once this listener returns.
    d->addEventListener("x", [&](Event&) { d.reset(); });
    d->addEventListener("x", [&](Event&) { ++later; });
    d->dispatchEventWith("x");
    EXPECT_EQ(later, 0);  // the dispatcher is gone: its other listeners are too
}

TEST_F(EventDispatch, StageEventsReachEveryObjectOfTheSubtree) {
    Stage stage(100, 100);
    auto group = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Quad>(1, 1);
    group->addChild(inner);
    inner->addChild(leaf);
    std::vector<std::string> seen;
    for (auto [o, n] : {std::pair<DisplayObject*, const char*>{group.get(), "group"}, {inner.get(), "inner"},
                        {leaf.get(), "leaf"}}) {
        o->addEventListener(Event::ADDED_TO_STAGE, [&seen, n](Event&) { seen.push_back(std::string("+") + n); });
        o->addEventListener(Event::REMOVED_FROM_STAGE, [&seen, n](Event&) { seen.push_back(std::string("-") + n); });
    }
    int added = 0;
    group->addEventListener(Event::ADDED, [&](Event&) { ++added; });
    Sprite offStage;
    offStage.addChild(group);  // not on a stage: no stage events
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(added, 1);
    // The group moves here straight from offStage. No removal from a stage is reported, since it
    // was not on one, and the parent hears of the change before its children.
    stage.addChild(group);
    EXPECT_EQ(seen, (std::vector<std::string>{"+group", "+inner", "+leaf"}));
    seen.clear();
    group->removeFromParent();
    EXPECT_EQ(seen, (std::vector<std::string>{"-group", "-inner", "-leaf"}));
    EXPECT_FALSE(leaf->isOnStage());
}

TEST_F(EventDispatch, EnterFrameReachesOnlyObjectsStillOnTheStage) {
    Stage stage(100, 100);
    auto a = std::make_shared<Quad>(1, 1);
    auto b = std::make_shared<Quad>(1, 1);
    auto off = std::make_shared<Quad>(1, 1);
    stage.addChild(a);
    stage.addChild(b);
    int aFrames = 0, bFrames = 0, offFrames = 0, lateFrames = 0;
    double seconds = 0;
    std::shared_ptr<Quad> late;
    a->addEventListener(Event::ENTER_FRAME, [&](Event& e) {
        ++aFrames;
        seconds = e.dataAs<double>();
        // The changes are made in the first frame only; otherwise each further frame would add
        // another late object.
        if (aFrames == 1) {
            b->removeFromParent();  // b must not get this frame
            late = std::make_shared<Quad>(1, 1);
            late->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++lateFrames; });
            stage.addChild(late);  // added during the frame: starts with the next one
        }
    });
    b->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++bFrames; });
    off->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++offFrames; });
    stage.advanceFrame();
    EXPECT_EQ(aFrames, 1);
    EXPECT_EQ(bFrames, 0);
    EXPECT_EQ(lateFrames, 0);
    // Called without an argument, advanceFrame passes on 1/60 s, and the listener gets it as a
    // double.
    EXPECT_DOUBLE_EQ(seconds, 1.0 / 60);
    stage.advanceFrame();
    EXPECT_EQ(lateFrames, 1);
    EXPECT_EQ(offFrames, 0);
}

TEST_F(EventDispatch, AddingAnObjectToItsOwnDescendantIsRefused) {
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    outer->addChild(inner);
    // Parents own their children through shared pointers, so accepting this would close a ring
    // that never frees itself. The refusal returns nullptr and leaves both parents as they were;
    // adding an object to itself is refused in the same way.
    EXPECT_EQ(inner->addChild(outer), nullptr);
    EXPECT_EQ(outer->addChild(outer), nullptr);
    EXPECT_EQ(inner->parent(), outer.get());
    EXPECT_EQ(outer->parent(), nullptr);
}

}  // namespace
}  // namespace zt
