#include <gtest/gtest.h>

#include "platform/anim/Juggler.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/util/Signal.h"

namespace zt {
namespace {

// What an object sets up outside itself goes with it: juggler entries tied to
// it and the listeners it registered on other dispatchers and signals.
TEST(OwnerBinding, AReleasedObjectIsNeverCalledAgainByTheJugglerOrByOthers) {
    struct Case {
        const char* what;
        bool destroy;  // destroyed rather than disposed (and still held)
    };
    for (Case c : {Case{"disposed but still held", false}, Case{"destroyed", true}}) {
        Juggler juggler;
        EventDispatcher manager;
        Signal<int> changed;
        int calls = 0;
        auto screen = std::make_shared<Sprite>();
        auto part = std::make_shared<Quad>(10, 10);
        screen->addChild(part);
        juggler.delayedCall([&] { ++calls; }, 0.5, screen);
        juggler.tween(part, 1, {{TweenProp::X, 100.f}}, &Transitions::linear, [&] { ++calls; });
        screen->listenTo(manager, "complete", [&](Event&) { ++calls; });
        screen->listenTo(changed, [&](int) { ++calls; });
        screen->addEventListener("own", [&](Event&) { ++calls; });
        ASSERT_EQ(juggler.size(), 2u);

        if (c.destroy) {
            part.reset();
            screen.reset();
        } else {
            screen->dispose();
        }
        EXPECT_EQ(juggler.size(), 0u) << c.what;
        juggler.advanceTime(2);
        manager.dispatchEventWith("complete");
        changed.emit(1);
        EXPECT_EQ(calls, 0) << c.what;
        EXPECT_FALSE(manager.hasEventListener("complete")) << c.what;
        EXPECT_TRUE(changed.empty()) << c.what;
    }
}

TEST(OwnerBinding, ReleasingBindingsKeepsAnObjectsListenersOnItself) {
    EventDispatcher manager;
    auto box = std::make_shared<Sprite>();
    int own = 0, other = 0;
    box->addEventListener("poke", [&](Event&) { ++own; }, box->ownerKey());
    box->listenTo(manager, "poke", [&](Event&) { ++other; });
    box->releaseBindings();
    box->dispatchEventWith("poke");
    manager.dispatchEventWith("poke");
    EXPECT_EQ(own, 1);
    EXPECT_EQ(other, 0);
}

TEST(OwnerBinding, AnObjectReleasedInsideAJugglerStepGetsNoLaterCallOfThatStep) {
    Juggler juggler;
    auto layer = std::make_shared<Sprite>();
    auto screen = std::make_shared<Sprite>();
    layer->addChild(screen);
    bool reached = false;
    // The first call switches the screen away (removed and released); the
    // second, due in the same step, belongs to the screen that is gone.
    DisplayObject* shown = screen.get();
    juggler.delayedCall([&] { layer->removeChild(shown, true); }, 0.1);
    juggler.delayedCall([&] { reached = true; }, 0.1, screen);
    screen.reset();  // only the layer (and then the release queue) holds it
    juggler.advanceTime(0.2);
    EXPECT_FALSE(reached);
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST(OwnerBinding, ADispatcherOrSignalDestroyedFirstLeavesNothingBehind) {
    auto box = std::make_shared<Sprite>();
    {
        EventDispatcher manager;
        Signal<> tick;
        box->listenTo(manager, "x", [](Event&) {});
        box->listenTo(tick, [] {});
        EXPECT_EQ(listenerOwners::hostCount(box->ownerKey()), 2);
    }
    EXPECT_EQ(listenerOwners::hostCount(box->ownerKey()), 0);
    box->dispose();  // nothing left to remove, nothing dangling
}

TEST(OwnerBinding, AListenerWhoseRemovalFreesAnotherHostIsSafe) {
    // The listener on the first dispatcher holds the second alive; removing
    // it frees the second while the release is still walking the hosts.
    auto box = std::make_shared<Sprite>();
    auto first = std::make_shared<EventDispatcher>();
    auto second = std::make_shared<EventDispatcher>();
    box->listenTo(*second, "x", [](Event&) {});
    box->listenTo(*first, "x", [keep = second](Event&) {});
    second.reset();
    box->dispose();
    EXPECT_FALSE(first->hasEventListener("x"));
}

}  // namespace
}  // namespace zt
