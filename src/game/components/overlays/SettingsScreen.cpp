/*
 * Binds the settings popup to the slide-down host and to the top bar's hook, using the host's
 * default veil; `hide` before `init` does nothing.
 */
#include "components/overlays/SettingsScreen.h"

#include "components/bars/TopBar.h"
#include "components/popups/SettingsPopup.h"

namespace zt::game {

void SettingsScreen::init(zt::DisplayObjectContainer* context) {
    SlideDownHost<SettingsScreen>::init(context);
    TopBar::openSettings = [] { SettingsScreen::show(); };
}

void SettingsScreen::show() { showNew<SettingsPopup>("SettingsScreen.show"); }

void SettingsScreen::hide() {
    if (auto* self = instance()) self->hidePopup();
}

}  // namespace zt::game
