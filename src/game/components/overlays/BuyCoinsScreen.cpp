#include "components/overlays/BuyCoinsScreen.h"

#include "components/popups/BuyCoinsPopup.h"
#include "managers/OverlayHooks.h"

namespace zt::game {

void BuyCoinsScreen::show(const std::string& title, const std::string& message) {
    auto* self = instance();
    if (!self) {
        ZT_TRACE("BuyCoinsScreen.show", "not initialised; nothing shown");
        return;
    }
    _title = title;
    _message = message;
    self->showPopup(std::make_shared<BuyCoinsPopup>());
}

void BuyCoinsScreen::hide() {
    auto* self = instance();
    if (!self || !isShown()) return;
    OverlayHooks::callRefreshTopBar();
    self->hidePopup();
}

}  // namespace zt::game
