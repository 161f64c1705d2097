#include "gpuStates/ScreenExit.h"

#include "platform/anim/Juggler.h"

namespace zt::game {

void ScreenExit::switchAfter(double seconds, std::function<void()> first) {
    zt::Juggler::main().delayedCall(
        [target = _target, first = std::move(first)] {
            if (first) first();
            MainStateManager::state(target);
        },
        seconds, _screen.sharedFromThis());
}

}  // namespace zt::game
