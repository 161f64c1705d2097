#pragma once
// The way six overlays come and go: the screen layer fades out, a dark blue
// veil fades in over the whole stage and the popup slides down from above;
// closing runs the motion backwards and frees the popup 0.8 s later.
//
//   class SettingsScreen : public SlideDownHost<SettingsScreen> {
//   public:
//       explicit SettingsScreen(Token t) : SlideDownHost(t) {}
//       static void show() { if (auto* s = instance()) s->showPopup(std::make_shared<SettingsPopup>()); }
//       static void hide() { if (auto* s = instance()) s->hidePopup(); }
//   };
//
// Each showing (veil + popup) is its own record: a show while an earlier
// showing is still closing leaves that one to finish its own fade and be
// freed on its own, and nothing of it stays behind.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "G.h"
#include "components/overlays/OverlayBase.h"
#include "managers/MainStateManager.h"
#include "platform/anim/Transitions.h"

namespace zt::game {

// The motion's numbers, shared by every host.
struct SlideDownTimings {
    static constexpr std::uint32_t VEIL_COLOR = 0x070B56;
    static constexpr float VEIL_ALPHA = 0.85f;
    static constexpr double SCREEN_OUT_SECONDS = 1.0;
    static constexpr double VEIL_IN_SECONDS = 0.8;
    static constexpr double POPUP_SECONDS = 0.5;
    static constexpr double CLOSE_SECONDS = 0.8;  // screen back in and veil out; then the freeing
};

template <typename Derived>
class SlideDownHost : public OverlayBase<Derived> {
    using Base = OverlayBase<Derived>;

public:
    using Token = typename Base::Token;
    explicit SlideDownHost(Token t) : Base(t) {}

    // While a veil of the current showing exists (shown, or sliding in).
    static bool isShown() {
        auto* self = Base::instance();
        return self && self->_current != nullptr;
    }
    // Every veil and popup still held (the current one and those closing).
    static int contentCount() {
        auto* self = Base::instance();
        if (!self) return 0;
        return static_cast<int>(self->_closing.size()) + (self->_current ? 1 : 0);
    }
    // The popup of the current showing, or null.
    static zt::DisplayObject* currentPopup() {
        auto* self = Base::instance();
        return self && self->_current ? self->_current->popup.get() : nullptr;
    }
    static zt::DisplayObject* currentVeil() {
        auto* self = Base::instance();
        return self && self->_current ? self->_current->veil.get() : nullptr;
    }

protected:
    // Shows a new `Popup` on the instance; before init only a trace line.
    template <typename Popup>
    static void showNew(const char* where, float veilAlpha = SlideDownTimings::VEIL_ALPHA) {
        auto* self = Base::instance();
        if (!self) {
            ZT_TRACE(where, "not initialised; nothing shown");
            return;
        }
        self->showPopup(std::make_shared<Popup>(), veilAlpha);
    }

    struct Showing {
        std::shared_ptr<zt::Quad> veil;
        std::shared_ptr<zt::DisplayObject> popup;
    };

    void showPopup(std::shared_ptr<zt::DisplayObject> popup, float veilAlpha = SlideDownTimings::VEIL_ALPHA) {
        if (auto* p = this->parent()) p->setChildIndex(this, p->numChildren() - 1);
        if (_current) hidePopup();

        auto s = std::make_shared<Showing>();
        s->veil = std::make_shared<zt::Quad>(static_cast<float>(G::stageWidth), static_cast<float>(G::stageHeight),
                                             SlideDownTimings::VEIL_COLOR);
        s->veil->setAlpha(0);
        this->addChild(s->veil);
        s->popup = std::move(popup);
        if (s->popup) {
            s->popup->setY(-s->popup->height());
            this->addChild(s->popup);
        }
        _current = s;

        auto& j = zt::Juggler::main();
        if (auto screens = screenLayer()) {
            j.removeTweens(screens.get());
            j.tween(screens, SlideDownTimings::SCREEN_OUT_SECONDS, {{zt::TweenProp::ALPHA, 0.f}},
                    &zt::Transitions::easeOut);
        }
        j.tween(s->veil, SlideDownTimings::VEIL_IN_SECONDS, {{zt::TweenProp::ALPHA, veilAlpha}},
                &zt::Transitions::easeOut);
        if (s->popup)
            j.tween(s->popup, SlideDownTimings::POPUP_SECONDS, {{zt::TweenProp::Y, 0.f}},
                    &zt::Transitions::easeInOutQuad);
    }

    // Closes the current showing; nothing when none is current (hidden, or
    // already closing: a second tap on close frees the content once).
    // Returns whether a closing started.
    bool hidePopup() {
        if (!_current) return false;
        auto s = std::move(_current);
        _current.reset();
        _closing.push_back(s);

        auto& j = zt::Juggler::main();
        if (auto screens = screenLayer()) {
            j.removeTweens(screens.get());
            j.tween(screens, SlideDownTimings::CLOSE_SECONDS, {{zt::TweenProp::ALPHA, 1.f}}, &zt::Transitions::easeOut);
        }
        j.removeTweens(s->veil.get());
        j.tween(s->veil, SlideDownTimings::CLOSE_SECONDS, {{zt::TweenProp::ALPHA, 0.f}}, &zt::Transitions::easeOut);
        if (s->popup) {
            j.removeTweens(s->popup.get());
            j.tween(s->popup, SlideDownTimings::POPUP_SECONDS, {{zt::TweenProp::Y, -s->popup->height()}},
                    &zt::Transitions::easeInOutQuad);
        }
        std::weak_ptr<Showing> weakShowing = s;
        std::weak_ptr<zt::DisplayObject> weakSelf = this->shared_from_this();
        j.delayedCall([this, weakShowing, weakSelf] {
            if (weakSelf.expired()) return;
            if (auto showing = weakShowing.lock()) freeShowing(showing);
        }, SlideDownTimings::CLOSE_SECONDS);
        return true;
    }

    // After a showing has been freed (the intro host sends "complete").
    virtual void onFreed() {}

private:
    static std::shared_ptr<zt::DisplayObject> screenLayer() {
        auto* c = MainStateManager::context();
        return c ? c->shared_from_this() : nullptr;
    }

    void freeShowing(const std::shared_ptr<Showing>& s) {
        auto it = std::find(_closing.begin(), _closing.end(), s);
        if (it == _closing.end()) return;
        _closing.erase(it);
        // A newer showing owns the screen layer's fade now; leave it running.
        if (!_current) {
            if (auto screens = screenLayer()) {
                zt::Juggler::main().removeTweens(screens.get());
                screens->setAlpha(1);
            }
        }
        // The veil's and the popup's tweens and delayed calls go with them.
        if (s->veil) {
            this->removeChild(s->veil.get(), true);
            s->veil.reset();
        }
        if (s->popup) {
            this->removeChild(s->popup.get(), true);
            s->popup.reset();
        }
        onFreed();
    }

    std::shared_ptr<Showing> _current;
    std::vector<std::shared_ptr<Showing>> _closing;
};

}  // namespace zt::game
