/*
 * Binds the ranks popup to the slide-down host and to the user bar's hook; the host does the
 * motion, and `hide` before `init` does nothing.
 */
#include "components/overlays/RankScreen.h"

#include "components/bars/UserBar.h"
#include "components/popups/RankPopup.h"

namespace zt::game {

void RankScreen::init(zt::DisplayObjectContainer* context) {
    SlideDownHost<RankScreen>::init(context);
    UserBar::openRanksOverlay = [] { RankScreen::show(); };
}

void RankScreen::show() { showNew<RankPopup>("RankScreen.show", VEIL_ALPHA); }

void RankScreen::hide() {
    if (auto* self = instance()) self->hidePopup();
}

}  // namespace zt::game
