/*
 * Stacks a title and two buttons in rows of equal height and turns button taps into events on
 * dispatcher, where the owner listens. Each tap handler removes its own listener and zeroes the
 * id, so a non-zero id tells purge that a listener is still registered.
 */
#include "components/other/FB_ThemeScoreHolder.h"

#include <algorithm>

#include "G.h"
#include "Themes.h"
#include "components/overlays/ErrorScreenBox.h"

namespace zt::game {

FB_ThemeScoreHolder::FB_ThemeScoreHolder(float maxWidth, float maxHeight) {
    const float sf = static_cast<float>(G::scaleFactor);
    // A row takes a third of the height left after 30 units, at most 40 units. At scale factor 1
    // and maxHeight 120 that is 30, so the rows start at 0, 40 and 80 and end at 110.
    const float h = std::max(1.f, std::min(40 * sf, (maxHeight - 30 * sf) / 3)), gap = 10 * sf;
    _title = std::make_shared<quarn::TextField>(maxWidth, h, "See friends' scores...", G::MyriadProBold, 24 * sf,
                                                0xFFFFFF, false, false);
    _title->setHAlign(zt::HAlign::LEFT);
    _title->setAutoScale(true);
    addChild(_title);
    _login = std::make_shared<FacebookLoginBtn>(maxWidth, h, "Login with Facebook", 20 * sf);
    _login->setY(h + gap);
    addChild(_login);
    // The label spans the whole button: the skin's own 5-unit margin left a
    // row this low with unreadably small text.
    _noThanks = ErrorScreenBox::makeButton(maxWidth, h, Themes::redBtn, "No Thanks");
    _noThanks->setY(2 * (h + gap));
    addChild(_noThanks);
    _loginTap = _login->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) {
        // The listener goes before the event is sent, so a tap that arrives while the event is
        // being handled sends nothing more.
        _login->removeEventListener(_loginTap);
        _loginTap = 0;
        dispatcher.dispatchEventWith(zt::Event::COMPLETE);
    });
    _noThanksTap = _noThanks->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) {
        _noThanks->removeEventListener(_noThanksTap);
        _noThanksTap = 0;
        dispatcher.dispatchEventWith(CANCEL);
    });
}

void FB_ThemeScoreHolder::purge(zt::Event* e) {
    if (_login && _loginTap) _login->removeEventListener(_loginTap);
    if (_noThanks && _noThanksTap) _noThanks->removeEventListener(_noThanksTap);
    _loginTap = _noThanksTap = 0;
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
