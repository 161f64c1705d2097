/*
 * Shows a title and a message as a celebration and registers itself as OverlayHooks::loginNotice,
 * so the code that reports a login needs no link to this class. Call init first; show then opens a
 * showing, fills its container and keeps the two text fields.
 */
#include "components/overlays/FBLoggedInScreen.h"

#include "G.h"
#include "managers/OverlayHooks.h"

namespace zt::game {

void FBLoggedInScreen::init(zt::DisplayObjectContainer* context) {
    OverlayBase::init(context);
    if (instance())
        OverlayHooks::loginNotice = [](const std::string& title, const std::string& message, double seconds) {
            show(title, message, seconds);
        };
}

void FBLoggedInScreen::show(const std::string& titleText, const std::string& subTitleText, double showTime) {
    // A login reported before start-up built the overlays shows nothing.
    zt::Sprite* parts = openShowing(nullptr, showTime);
    if (!parts) return;
    auto* self = instance();
    auto texts = GiftCoinsScreenParts::addTitledPill(*parts, titleText, subTitleText);
    self->_titleTF = texts.title;
    self->_bonusTF = texts.label;
}

// Drops the shared references, so title() and label() return null again.
void FBLoggedInScreen::onShowingEnds() {
    _titleTF.reset();
    _bonusTF.reset();
}

quarn::TextField* FBLoggedInScreen::title() { return instance() ? instance()->_titleTF.get() : nullptr; }
quarn::TextField* FBLoggedInScreen::label() { return instance() ? instance()->_bonusTF.get() : nullptr; }

}  // namespace zt::game
