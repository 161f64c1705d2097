#pragma once
// Base of the objects on the native display list (the main class and the
// splash, before the GPU stage is in use).
#include "quarn/core/Lifecycle.h"

namespace zt::game::quarn {

class State : public Lifecycle<> {
public:
    State() = default;
};

}  // namespace zt::game::quarn
