/*
 * Checks a screen name against the state manager before a switch; the caller must stay where it is
 * on false, as the player has then been shown a message box.
 */
#include "gpuStates/multiplayer/online/OnlineScreens.h"

#include "managers/MainStateManager.h"
#include "managers/OverlayHooks.h"
#include "platform/util/Log.h"

namespace zt::game {

bool leaveAllowed(const std::string& screen) {
    auto* m = MainStateManager::manager();
    // With no manager at all, any name counts as missing.
    if (m && m->isRegistered(screen)) return true;
    ZT_TRACE("OnlineScreens.leaveTo", "no screen \"", screen, "\" in this build");
    OverlayHooks::callShowMessageBox("Coming soon!", "This part of online play\nis not ready yet.", -1,
                                     [] { OverlayHooks::callHideMessageBox(); });
    return false;
}

}  // namespace zt::game
