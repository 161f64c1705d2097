/*
 * Traces a message, then shows it in a message box whose OK button hides the box again.
 */
#include "managers/ServiceNotice.h"

#include "managers/OverlayHooks.h"
#include "platform/util/Log.h"

namespace zt::game {

void ServiceNotice::show(const std::string& message) {
    ZT_TRACE("ServiceNotice.show", message);
    OverlayHooks::callShowMessageBox(TITLE, message, -1, [] { OverlayHooks::callHideMessageBox(); });
}

}  // namespace zt::game
