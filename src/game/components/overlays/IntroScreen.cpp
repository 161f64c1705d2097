/*
 * Keeps a stored text flag and slides the introduction popup in; ensure() precedes the reading and
 * the writing, so that the row exists by then.
 */
#include "components/overlays/IntroScreen.h"

#include "components/popups/IntroPopup.h"
#include "utils/OneRowValue.h"

namespace zt::game {
namespace {
const OneRowValue& stored() {
    static const OneRowValue v("introSeen", "introSeen", "TEXT", "false");
    return v;
}
}  // namespace

bool IntroScreen::isIntroSeen() {
    stored().ensure();
    return stored().readText().value_or("false") == "true";
}

void IntroScreen::show() {
    stored().ensure();
    // A failed write is just traced: the introduction still appears now and may appear again
    // later.
    if (!stored().writeText("true")) ZT_TRACE("IntroScreen.show", "could not store the introduction as seen");
    showNew<IntroPopup>("IntroScreen.show");
}

void IntroScreen::hide() {
    if (auto* self = instance()) self->hidePopup();
}

void IntroScreen::onFreed() { dispatchEventWith(zt::Event::COMPLETE); }

}  // namespace zt::game
