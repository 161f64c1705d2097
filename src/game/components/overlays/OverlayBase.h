#pragma once
// The one way every overlay is built (message box, busy veil, prompts,
// celebrations, slide-down hosts):
//
//   class MyOverlay : public OverlayBase<MyOverlay> {
//   public:
//       explicit MyOverlay(Token t) : OverlayBase(t) {}
//       static void show(...) {
//           auto* self = instance();               // null before init: trace and return
//           if (!self) return;
//           zt::Sprite* parts = self->beginShowing();  // to the front, old showing ended
//           ... add the veil and every part of the showing to `parts` ...
//           self->scheduleAutoHide(seconds, [] { hide(); });  // optional
//       }
//       static void hide() { if (auto* self = instance()) self->endShowing(); }
//   protected:
//       void onShowingEnds() override { ...stop listening, clear raw pointers... }
//   };
//
// - Exactly one instance for the whole run, made by `init(context)` (later
//   calls do nothing) and added as the last child of `context`. Only `init`
//   can make a Token, so nothing else can construct an overlay.
// - The parts of a showing live in one container that exists only while the
//   showing is up; `isShowing()` is whether it exists. Ending a showing (by
//   `hide`, an auto-hide or a new `show`) cancels its auto-hide, stops every
//   tween and delayed call tied to its parts and releases them. A second end
//   is harmless. Parts are released through the stage's release queue, so a
//   button that hides its own overlay is freed only after its handler returns.
// - The overlay object itself is never removed: hidden, it is an empty
//   container with no touch area. Its first frame does nothing and its
//   removal clean-up is the base's alone.
// - Calls that must outlive the showing (the crowd cheer after a box) are
//   delayed calls without a target: `zt::Juggler::main().delayedCall(fn, t)`.
// - Textures borrowed from the asset manager are never destroyed by a
//   showing; textures an overlay cuts for itself are held by its parts.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/anim/Juggler.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/util/Log.h"
#include "quarn/core/StateGpu.h"

namespace zt::game {

// Every overlay made registers its release here; releaseOverlays() runs
// them, newest first, at the end of the run (before static destruction, so
// no overlay outlives the services its parts still talk to).
void registerOverlayRelease(std::function<void()> release);
void releaseOverlays();

// Every overlay made is known by its class name while it exists, so that the
// frame statistics can name the one in front.
void registerOverlay(const zt::DisplayObjectContainer* overlay, const std::type_info& type);
void forgetOverlay(const zt::DisplayObjectContainer* overlay);
// The class name of the overlay in front among those holding anything (shown,
// or still closing), such as "LevelUpScreen"; "" when none is up.
std::string frontOverlayName();

// A black full-stage veil at `alpha` that takes every touch (a touch on it
// does nothing), so nothing beneath can be used while it is up.
std::shared_ptr<zt::Quad> makeTouchVeil(float alpha);

template <typename Derived>
class OverlayBase : public quarn::StateGpu {
protected:
    // Only init() can make one: the overlay cannot be built anywhere else.
    class Token {
        friend class OverlayBase<Derived>;
        Token() = default;
    };

public:
    explicit OverlayBase(Token) {}

    // Creates the one instance and adds it on top of `context`; later calls
    // (and a null context) do nothing.
    static void init(zt::DisplayObjectContainer* context) {
        if (_instance) return;
        if (!context) {
            ZT_TRACE("OverlayBase.init", "no container given; overlay not created");
            return;
        }
        auto made = std::make_shared<Derived>(Token{});
        _instance = made;
        context->addChild(made);
        registerOverlay(made.get(), typeid(Derived));
        registerOverlayRelease([] { resetForTests(); });
    }

    // The overlay object (null before init).
    static Derived* instance() { return _instance.get(); }
    static bool isShowing() { return _instance && _instance->_parts != nullptr; }
    // The container of the showing's parts, or null while hidden.
    static zt::Sprite* parts() { return _instance ? _instance->_parts.get() : nullptr; }

    // Forgets the instance (the end of the run; tests build a fresh stage
    // each time).
    static void resetForTests() {
        if (_instance) {
            forgetOverlay(_instance.get());
            _instance->endShowing();
            _instance->removeFromParent(true);
        }
        _instance.reset();
    }

    void purge(zt::Event* e) override { quarn::StateGpu::purge(e); }

protected:
    // Brings the overlay to the front of its container, ends a showing that
    // is up and returns the fresh, empty container for the new showing.
    zt::Sprite* beginShowing() {
        if (auto* p = parent()) p->setChildIndex(this, p->numChildren() - 1);
        endShowing();
        _parts = std::make_shared<zt::Sprite>();
        addChild(_parts);
        return _parts.get();
    }

    // Ends the showing: cancels its auto-hide, lets the subclass drop what it
    // holds, releases every part (their tweens, delayed calls and listeners
    // go with them). Harmless when hidden.
    void endShowing() {
        if (!_parts) return;
        auto parts = std::move(_parts);
        _parts.reset();
        if (_autoHideId) {
            zt::Juggler::main().remove(_autoHideId);
            _autoHideId = 0;
        }
        onShowingEnds();
        removeChild(parts.get(), true);
    }

    // `fn` after `seconds`, unless this showing ends first. Negative
    // seconds (the "-1: stays up" of the boxes) schedule nothing.
    void scheduleAutoHide(double seconds, std::function<void()> fn) {
        if (!_parts || seconds < 0) return;
        if (_autoHideId) zt::Juggler::main().remove(_autoHideId);
        _autoHideId = zt::Juggler::main().delayedCall(std::move(fn), seconds, _parts);
    }

    std::shared_ptr<zt::Sprite> partsPtr() const { return _parts; }

    // The subclass releases its references to the parts here (they are
    // removed right after) and stops listening to its buttons.
    virtual void onShowingEnds() {}

private:
    std::shared_ptr<zt::Sprite> _parts;
    zt::AnimationId _autoHideId = 0;
    static inline std::shared_ptr<Derived> _instance;
};

}  // namespace zt::game
