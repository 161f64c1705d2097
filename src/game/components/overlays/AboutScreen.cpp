/*
 * Opens a new AboutPopup through the slide-down host at each show, and does nothing when asked to
 * show or hide before the host exists.
 */
#include "components/overlays/AboutScreen.h"

#include "components/popups/AboutPopup.h"
#include "platform/util/Log.h"

namespace zt::game {

void AboutScreen::show() {
    auto* self = instance();
    if (!self) {
        ZT_TRACE("AboutScreen.show", "called before init; nothing shown");
        return;
    }
    self->showPopup(std::make_shared<AboutPopup>());
}

void AboutScreen::hide() {
    if (auto* self = instance()) self->hidePopup();
}

}  // namespace zt::game
