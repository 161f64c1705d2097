/*
 * Holds a set of static callbacks and gives callers one way to use them: each call function tests
 * its hook, runs it when set and otherwise writes a trace line. The hooks without arguments share
 * the helper run, while those with arguments are tested in their own call function. The coin
 * reward differs in that its hook comes from ManagerServices.
 */
#include "managers/OverlayHooks.h"

#include "platform/util/Log.h"
#include "utils/ManagerServices.h"

namespace zt::game {

// An empty std::function tests as false; the hooks start in that state and go back to it in reset.
OverlayHooks::Notice OverlayHooks::loginNotice;
OverlayHooks::MessageBox OverlayHooks::showMessageBox;
OverlayHooks::Action OverlayHooks::hideMessageBox;
OverlayHooks::Action OverlayHooks::showBusyVeil;
OverlayHooks::Action OverlayHooks::hideBusyVeil;
OverlayHooks::Action OverlayHooks::refreshTopBar;

namespace {
// Runs an action hook, or says that no overlay is there to take it.
void run(const OverlayHooks::Action& hook, const char* what) {
    if (hook)
        hook();
    else
        ZT_TRACE("OverlayHooks", "no ", what, " is set; nothing shown");
}
}  // namespace

void OverlayHooks::callLoginNotice(const std::string& title, const std::string& message, double seconds) {
    if (loginNotice)
        loginNotice(title, message, seconds);
    else
        ZT_TRACE("OverlayHooks", "no login notice is set; \"", message, "\" not shown");
}

void OverlayHooks::callShowMessageBox(const std::string& title, const std::string& message, double autoHide,
                                      std::function<void()> onOk) {
    // `onOk` is handed on to the hook. With no hook set it is discarded without being called, so a
    // caller cannot count on it running.
    if (showMessageBox)
        showMessageBox(title, message, autoHide, std::move(onOk));
    else
        ZT_TRACE("OverlayHooks", "no message box is set; \"", title, "\" not shown");
}

void OverlayHooks::callHideMessageBox() { run(hideMessageBox, "message box hide"); }
void OverlayHooks::callShowBusyVeil() { run(showBusyVeil, "busy veil"); }
void OverlayHooks::callHideBusyVeil() { run(hideBusyVeil, "busy veil hide"); }
void OverlayHooks::callRefreshTopBar() { run(refreshTopBar, "top-bar refresh"); }

void OverlayHooks::callGiftCoins(const std::string& title, const std::string& label, int coins) {
    if (auto& show = ManagerServices::showGiftCoins())
        show(title, label, coins);
    else
        ZT_TRACE("OverlayHooks", "no coin reward overlay is set; \"", title, "\" not shown");
}

// Clears the six hooks held here; the coin reward hook lives in ManagerServices and is left as it
// is.
void OverlayHooks::reset() {
    loginNotice = nullptr;
    showMessageBox = nullptr;
    hideMessageBox = nullptr;
    showBusyVeil = nullptr;
    hideBusyVeil = nullptr;
    refreshTopBar = nullptr;
}

}  // namespace zt::game
