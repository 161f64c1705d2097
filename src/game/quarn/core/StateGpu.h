#pragma once
// Base of every screen, overlay and widget on the GPU stage: built in its
// constructor, onReady on its first frame on the stage, purge when it leaves.
#include "quarn/core/Lifecycle.h"

namespace zt::game::quarn {

class StateGpu : public Lifecycle<> {
public:
    StateGpu() = default;
};

}  // namespace zt::game::quarn
