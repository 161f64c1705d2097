/*
 * Turns each tap into the event; the press listens from the first frame on.
 */
#include "quarn/core/StateGpuClickable.h"

namespace zt::game::quarn {

StateGpuClickable::StateGpuClickable() {
    _press.onTap([this] { dispatchEventWith(zt::Event::TRIGGERED, true); });
}

void StateGpuClickable::onReady() {
    StateGpu::onReady();
    _press.listen();
}

}  // namespace zt::game::quarn
