#pragma once
// The screen on show as a given class, or null: what a top-bar callback
// made in a screen's constructor acts on (the bar outlives the screen, and a
// screen cannot hand out a pointer to itself while it is being built).
#include "managers/MainStateManager.h"

namespace zt::game {

template <typename T>
T* currentScreen() {
    auto* m = MainStateManager::manager();
    return m ? dynamic_cast<T*>(m->current()) : nullptr;
}

}  // namespace zt::game
