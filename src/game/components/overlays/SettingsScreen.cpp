#include "components/overlays/SettingsScreen.h"

#include "components/popups/SettingsPopup.h"

namespace zt::game {

void SettingsScreen::show() {
    auto* self = instance();
    if (!self) {
        ZT_TRACE("SettingsScreen.show", "not initialised; nothing shown");
        return;
    }
    self->showPopup(std::make_shared<SettingsPopup>());
}

void SettingsScreen::hide() {
    if (auto* self = instance()) self->hidePopup();
}

}  // namespace zt::game
