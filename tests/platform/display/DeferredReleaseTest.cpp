/*
 * Checks when display objects die after they are removed from their parent. While an event
 * dispatch or a juggler step is running, the last reference is handed to the ReleaseQueue, so that
 * a handler can go on using the object it has just removed; outside of these the object is
 * destroyed at once. The tests give the display tree the last owning pointer, remove the object
 * from inside a handler, and count destructor calls to see when it really went.
 */
#include <gtest/gtest.h>

#include "platform/anim/Juggler.h"
#include "platform/display/Button.h"
#include "platform/display/ReleaseQueue.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace zt {
namespace {

// A popup that closes itself from its own button's handler and keeps using
// its members afterwards, as real popups do (fade the screen back, note the
// choice). Run under AddressSanitizer this catches a release that is not
// deferred.
class Popup : public Sprite {
public:
    // The listener captures a plain this. A shared pointer would form a cycle, popup to button to
    // listener to popup, and the popup would never be destroyed.
    Popup(int* destroyed, bool* aliveInHandler) : _destroyed(destroyed), _aliveInHandler(aliveInHandler) {
        auto tex = Texture::fromColor(40, 20, 0xFFFFFF);
        _close = std::make_shared<Button>(tex);
        addChild(_close);
        _close->addEventListener(Event::TRIGGERED, [this](Event&) { close(); });
    }
    ~Popup() override { ++*_destroyed; }
    void close() {
        // In the test the stage holds the last owning pointer, so without deferral this call would
        // destroy the popup, and the lines below would read freed members.
        removeFromParent(true);
        _closedWith = _close->text() + "closed";  // still a live object here
        *_aliveInHandler = *_destroyed == 0;
    }

private:
    int* _destroyed;
    bool* _aliveInHandler;
    std::shared_ptr<Button> _close;
    std::string _closedWith;
};

TEST(DeferredRelease, APopupClosedFromItsOwnButtonIsDestroyedAfterTheTouchReturns) {
    Stage stage(200, 200);
    int destroyed = 0;
    bool aliveInHandler = false;
    std::weak_ptr<Popup> watch;
    {
        // This pointer ends with the block, which leaves the stage as the sole owner; watch does
        // not keep the popup alive.
        auto popup = std::make_shared<Popup>(&destroyed, &aliveInHandler);
        watch = popup;
        stage.addChild(popup);
    }
    stage.processTouch(1, TouchPhase::BEGAN, 10, 10);
    stage.processTouch(1, TouchPhase::ENDED, 10, 10);
    EXPECT_TRUE(aliveInHandler);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(stage.numChildren(), 0);
    EXPECT_EQ(ReleaseQueue::size(), 0u);
}

TEST(DeferredRelease, AScreenSwitchingItselfAwayFromADelayedCallLivesUntilTheStepEnds) {
    Stage stage(200, 200);
    auto layer = std::make_shared<Sprite>();
    stage.addChild(layer);
    int destroyed = 0;
    struct Screen : Sprite {
        int* counter;
        int value = 7;
        explicit Screen(int* c) : counter(c) {}
        ~Screen() override { ++*counter; }
    };
    auto screen = std::make_shared<Screen>(&destroyed);
    layer->addChild(screen);
    Screen* raw = screen.get();
    int seenAfterSwitch = 0;
    Juggler juggler;
    // The lambda takes the raw pointer, because a captured shared pointer would keep the screen
    // alive and hide a release that comes too early.
    juggler.delayedCall(
        [&, raw] {
            layer->removeChild(raw, true);  // the switch
            layer->addChild(std::make_shared<Sprite>());
            seenAfterSwitch = raw->value;  // the old screen's handler goes on
        },
        0.1, screen);
    screen.reset();  // only the layer holds it now
    // Six steps of 1/60 s make up the 0.1 s delay, so the switch happens within the last step and
    // the screen must be gone once that step returns.
    for (int i = 0; i < 6; ++i) juggler.advanceTime(1.0 / 60);
    EXPECT_EQ(seenAfterSwitch, 7);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(layer->numChildren(), 1);
}

TEST(DeferredRelease, OutsideAnyDispatchARemovedObjectGoesAtOnce) {
    Sprite parent;
    int destroyed = 0;
    struct Counted : Sprite {
        int* counter;
        explicit Counted(int* c) : counter(c) {}
        ~Counted() override { ++*counter; }
    };
    auto child = std::make_shared<Counted>(&destroyed);
    // Taken before the move below, which empties child and makes the parent the sole owner.
    DisplayObject* raw = child.get();
    parent.addChild(std::move(child));
    parent.removeChild(raw);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(ReleaseQueue::size(), 0u);
}

TEST(DeferredRelease, ATargetRemovedDuringAnotherListenerStillFinishesItsBubbling) {
    Stage stage(100, 100);
    auto group = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Sprite>();
    stage.addChild(group);
    group->addChild(leaf);
    std::weak_ptr<Sprite> watchGroup = group;
    int groupCalls = 0;
    // The temporary shared pointer from lock lasts until removeChild has returned. After that just
    // the running dispatch can keep the group alive, which still lies on the event's path from
    // leaf to stage.
    leaf->addEventListener("go", [&](Event&) { stage.removeChild(watchGroup.lock().get(), true); });
    group->addEventListener("go", [&](Event&) { ++groupCalls; });  // disposed meanwhile: listeners gone
    group.reset();
    leaf->dispatchEventWith("go", true);
    EXPECT_EQ(groupCalls, 0);
    EXPECT_TRUE(watchGroup.expired());
}

}  // namespace
}  // namespace zt
