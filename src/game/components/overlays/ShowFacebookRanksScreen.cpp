/*
 * Builds a two-button prompt on the message box's layout and turns each button press into an event
 * on a dispatcher shared by all showings. Pressing a button does not close the prompt, and closing
 * it, by `hide` or by the timer, sends no event, so a caller may hear nothing at all.
 */
#include "components/overlays/ShowFacebookRanksScreen.h"

#include <cmath>

#include "G.h"
#include "Themes.h"
#include "components/overlays/ErrorScreen.h"
#include "platform/util/Log.h"

namespace zt::game {

zt::EventDispatcher& ShowFacebookRanksScreen::dispatcher() {
    // It belongs to no showing and exists even before `init`. Listeners therefore stay attached
    // from one prompt to the next until they are removed.
    static zt::EventDispatcher d;
    return d;
}

void ShowFacebookRanksScreen::show(const std::string& titleText, const std::string& subTitleText, double showTime) {
    auto* self = instance();
    if (!self) {
        ZT_TRACE("ShowFacebookRanksScreen.show", "called before init; nothing shown");
        return;
    }
    zt::Sprite* parts = self->beginShowing();
    playBoxSounds();
    if (!std::isfinite(showTime)) showTime = 4;
    // Exactly -1 keeps the prompt up, so it is tested before the clamp; other negatives, such as
    // -0.5, become a delay of 0.
    if (showTime != -1) self->scheduleAutoHide(std::max(0.0, showTime), [] { hide(); });

    const float s = static_cast<float>(G::scaleFactor);
    self->_veil = makeTouchVeil(0);
    parts->addChild(self->_veil);
    ErrorScreenBox::Style style;
    style.rWidth = 0.75f;
    style.rHeight = 0.55f;
    style.titleWidth = 0.92f;
    style.messageTop = 0;
    self->_box = std::make_unique<ErrorScreenBox>(*parts, style, titleText, subTitleText);
    const zt::Rect& box = self->_box->box;
    // The 0.05 offset on the left matches the 0.9 width, leaving equal margins: in a box 400 wide
    // the buttons are 360 wide and start 20 in. The login button hangs below the message, while
    // the other is placed up from the box's bottom edge.
    const float bw = 0.9f * box.width, bh = 0.175f * box.height, bx = box.x + 0.05f * box.width;
    const auto& msg = *self->_box->messageField;

    self->_login = std::make_shared<FacebookLoginBtn>(bw, bh, "Login with Facebook", 20 * s);
    self->_login->setPosition(bx, msg.y() + msg.boxHeight() + 0.05f * box.height);
    parts->addChild(self->_login);

    if (!Themes::redBtn) ZT_TRACE("ShowFacebookRanksScreen.show", "no button skins yet; \"No Thanks\" has no face");
    self->_noThanks = ErrorScreenBox::makeButton(bw, bh, Themes::redBtn, "No Thanks");
    self->_noThanks->setPosition(bx, box.bottom() - 0.05f * box.height - bh);
    parts->addChild(self->_noThanks);

    // Each button answers only its first press of a showing.
    self->_loginListener = self->_login->addEventListener(zt::Event::TRIGGERED, [](zt::Event&) {
        auto* me = instance();
        if (!me || !me->_login || !me->_loginListener) return;
        me->_login->removeEventListener(me->_loginListener);
        // Cleared before the dispatch because a handler may call `show` at once; clearing
        // afterwards would wipe the new showing's listener id. Zero also marks this button as
        // answered, independently of the other one.
        me->_loginListener = 0;
        dispatcher().dispatchEventWith(zt::Event::COMPLETE);
    });
    self->_noThanksListener = self->_noThanks->addEventListener(zt::Event::TRIGGERED, [](zt::Event&) {
        auto* me = instance();
        if (!me || !me->_noThanks || !me->_noThanksListener) return;
        me->_noThanks->removeEventListener(me->_noThanksListener);
        me->_noThanksListener = 0;
        dispatcher().dispatchEventWith(CANCEL);
    });

    // The veil was created at alpha 0, and its fade starts only once the box and both buttons are
    // in place.
    fadeInBoxVeil(self->_veil);
}

void ShowFacebookRanksScreen::hide() {
    if (auto* self = instance()) self->endShowing();
}

void ShowFacebookRanksScreen::onShowingEnds() {
    // The buttons' listeners go with the buttons.
    _loginListener = _noThanksListener = 0;
    _login.reset();
    _noThanks.reset();
    _veil.reset();
    _box.reset();
}

const ErrorScreenBox* ShowFacebookRanksScreen::box() { return instance() ? instance()->_box.get() : nullptr; }
FacebookLoginBtn* ShowFacebookRanksScreen::loginButton() { return instance() ? instance()->_login.get() : nullptr; }
quarn::ButtonBase* ShowFacebookRanksScreen::noThanksButton() {
    return instance() ? instance()->_noThanks.get() : nullptr;
}

}  // namespace zt::game
