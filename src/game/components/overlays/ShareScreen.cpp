#include "components/overlays/ShareScreen.h"

#include "components/popups/SharePopup.h"

namespace zt::game {

void ShareScreen::show() { showNew<SharePopup>("ShareScreen.show"); }

void ShareScreen::hide(std::function<void()> func) {
    auto* self = instance();
    if (!self || !self->hidePopup()) return;
    // Owned by the juggler: it outlives the popup and is never cancelled.
    if (func) zt::Juggler::main().delayedCall(std::move(func), SHARE_DELAY_SECONDS);
}

}  // namespace zt::game
