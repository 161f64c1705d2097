/*
 * Guards and times a screen's change to another state: begin() latches _leaving and stores the
 * target, and switchAfter() then schedules the change.
 */
#include "gpuStates/ScreenExit.h"

#include "managers/OverlayHooks.h"
#include "platform/anim/Juggler.h"

namespace zt::game {

bool ScreenExit::begin(const std::string& target) {
    if (_leaving) return false;
    if (!MainStateManager::canEnter(target)) {
        OverlayHooks::callShowMessageBox("Sorry!", "This part of the game is not\navailable in this version.", -1,
                                         [] { OverlayHooks::callHideMessageBox(); });
        return false;
    }
    // Set only after both refusals, so a refused target leaves the exit open for another try.
    _leaving = true;
    _target = target;
    return true;
}

void ScreenExit::switchAfter(double seconds, std::function<void()> first) {
    zt::Juggler::main().delayedCall(
        [target = _target, first = std::move(first)] {
            if (first) first();
            MainStateManager::state(target);
        },
        seconds, _screen.sharedFromThis());
}

}  // namespace zt::game
