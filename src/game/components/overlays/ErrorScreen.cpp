/*
 * Shows a message box over a touch veil and reports its OK button through a static dispatcher. A
 * press travels from the button's TRIGGERED to COMPLETE on that dispatcher, where a caller's
 * handler picks it up; nothing on that path closes the box. Other code reaches it through the
 * OverlayHooks functions that init installs. The hook's listener id is static and shared by all
 * showings, while the button, veil and box belong to one showing.
 */
#include "components/overlays/ErrorScreen.h"

#include <cmath>

#include "G.h"
#include "Themes.h"
#include "managers/OverlayHooks.h"
#include "managers/SoundManager.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Transitions.h"
#include "platform/util/Log.h"

namespace zt::game {

void playBoxSounds() {
    SoundManager::playSFX("moneyWin");
    // No target: the cheer outlives the box.
    zt::Juggler::main().delayedCall([] { SoundManager::playCrowdWin(); }, 1.0);
}

void fadeInBoxVeil(const std::shared_ptr<zt::Quad>& veil) {
    veil->setAlpha(0);
    zt::Juggler::main().tween(veil, 0.3, {{zt::TweenProp::ALPHA, 0.85f}}, &zt::Transitions::easeOut);
}

void ErrorScreen::init(zt::DisplayObjectContainer* context) {
    OverlayBase::init(context);
    // A caller's OK left from a box of an earlier stage (tests build many) is
    // not this box's.
    if (_hookListener) dispatcher().removeEventListener(_hookListener);
    _hookListener = 0;
    OverlayHooks::showMessageBox = [](const std::string& title, const std::string& message, double autoHide,
                                      std::function<void()> onOk) {
        // One service's box at a time: a box that replaces another takes
        // over the OK, so an old caller's handler never runs for it.
        if (_hookListener) dispatcher().removeEventListener(_hookListener);
        _hookListener = 0;
        show(title, message, autoHide);
        if (!onOk) return;
        _hookListener = dispatcher().addEventListener(zt::Event::COMPLETE, [onOk](zt::Event&) {
            // The listener and its id are cleared before onOk runs, because onOk may show another
            // box and store a new id, which a later clearing would wipe out.
            dispatcher().removeEventListener(_hookListener);
            _hookListener = 0;
            onOk();
        });
    };
    OverlayHooks::hideMessageBox = [] { hide(); };
}

zt::EventDispatcher& ErrorScreen::dispatcher() {
    // Created on first use and kept between showings, so listeners can be added before any box is
    // up.
    static zt::EventDispatcher d;
    return d;
}

void ErrorScreen::show(const std::string& titleText, const std::string& subTitleText, double showTime) {
    auto* self = instance();
    if (!self) {
        ZT_TRACE("ErrorScreen.show", "called before init; nothing shown");
        return;
    }
    zt::Sprite* parts = self->beginShowing();
    playBoxSounds();
    // NaN and infinity become 4 seconds. Exactly -1 sets no timer, and any other negative time,
    // such as -5, is raised to 0.
    if (!std::isfinite(showTime)) showTime = DEFAULT_SHOW_TIME;
    if (showTime != -1) self->scheduleAutoHide(std::max(0.0, showTime), [] { hide(); });

    self->_veil = makeTouchVeil(0);
    // Added before the box so that it lies beneath the box and the button.
    parts->addChild(self->_veil);
    self->_box = std::make_unique<ErrorScreenBox>(*parts, ErrorScreenBox::Style{}, titleText, subTitleText);
    const zt::Rect& box = self->_box->box;

    if (!Themes::fbBtnTheme) ZT_TRACE("ErrorScreen.show", "no button skins yet; the OK button has no face");
    const float bw = 0.9f * box.width, bh = 0.175f * box.height;
    self->_ok = ErrorScreenBox::makeButton(bw, bh, Themes::fbBtnTheme, "OK");
    const auto& msg = *self->_box->messageField;
    const float msgBottom = msg.y() + msg.boxHeight();
    // Centres the button in the gap under the message: with the message ending at 140, the box at
    // 200 and a button 35 high, y is 152. The 0.05 margin at the left matches the one that a 0.9
    // width leaves at the right.
    self->_ok->setPosition(box.x + 0.05f * box.width, std::floor(msgBottom + (box.bottom() - msgBottom - bh) / 2));
    parts->addChild(self->_ok);
    self->_okListener = self->_ok->addEventListener(zt::Event::TRIGGERED, [](zt::Event&) {
        // The screen is looked up again at the press, not captured, so a press that comes after
        // the parts were dropped finds nothing and returns.
        auto* me = instance();
        if (!me || !me->_ok) return;
        // Only the first press of a showing counts.
        me->_ok->removeEventListener(me->_okListener);
        me->_okListener = 0;
        dispatcher().dispatchEventWith(zt::Event::COMPLETE);
    });

    fadeInBoxVeil(self->_veil);
}

void ErrorScreen::hide() {
    if (auto* self = instance()) self->endShowing();
}

// Drops this showing's parts, so the accessors below give null until the next show.
void ErrorScreen::onShowingEnds() {
    // OK's listener goes with the button.
    _okListener = 0;
    _ok.reset();
    _veil.reset();
    _box.reset();
}

const ErrorScreenBox* ErrorScreen::box() { return instance() ? instance()->_box.get() : nullptr; }
quarn::ButtonBase* ErrorScreen::okButton() { return instance() ? instance()->_ok.get() : nullptr; }
zt::Quad* ErrorScreen::veil() { return instance() ? instance()->_veil.get() : nullptr; }

}  // namespace zt::game
