/*
 * Installs itself as the top bar's coin action in init, and stores the caller's texts before each
 * new panel is opened.
 */
#include "components/overlays/BuyCoinsScreen.h"

#include "components/bars/TopBar.h"
#include "components/popups/BuyCoinsPopup.h"
#include "managers/OverlayHooks.h"

namespace zt::game {

void BuyCoinsScreen::init(zt::DisplayObjectContainer* context) {
    SlideDownHost<BuyCoinsScreen>::init(context);
    TopBar::openCoins = [] { BuyCoinsScreen::show(); };
}

void BuyCoinsScreen::show(const std::string& title, const std::string& message) {
    _title = title;
    _message = message;
    showNew<BuyCoinsPopup>("BuyCoinsScreen.show");
}

void BuyCoinsScreen::hide() {
    auto* self = instance();
    // The top bar is refreshed only when a panel is really up, so a stray hide has no effect.
    if (!self || !isShown()) return;
    OverlayHooks::callRefreshTopBar();
    self->hidePopup();
}

}  // namespace zt::game
